#include "classroom/spotlight/spot_light_ui.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string_view>

#include "platform/dui/rect_math.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/solid_brush.h"

namespace {

// "#AARRGGBB" or "AARRGGBB", blanks before it allowed.
uint32_t ReadRingColour(const wchar_t* value) {
  while (*value == L' ' || *value == L'\t') ++value;
  if (*value == L'#') ++value;
  return static_cast<uint32_t>(std::wcstoul(value, nullptr, 16));
}

// One drawing context for every band: a circle's dim is two bands a row.
void Fill(Gdiplus::Graphics& graphics, const Gdiplus::Brush& brush, const RECT& area, RECT band) {
  RECT clipped;
  if (!DuiLib::IntersectRect(&clipped, &band, &area)) return;
  graphics.FillRectangle(&brush, int(clipped.left), int(clipped.top), int(clipped.right - clipped.left),
                         int(clipped.bottom - clipped.top));
}

}  // namespace

void* CSpotLightUI::GetInterface(const wchar_t* name) {
  if (std::wstring_view(name) == L"SpotLightUI") return this;
  return DuiLib::CControlUI::GetInterface(name);
}

void CSpotLightUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  const std::wstring_view key(name);
  if (key == L"bktranscolor") m_outerRing = ReadRingColour(value);
  if (key == L"bktranscolor1") m_innerRing = ReadRingColour(value);
  DuiLib::CControlUI::SetAttribute(name, value);
}

void CSpotLightUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  RECT overlap;
  if (!DuiLib::IntersectRect(&overlap, &rcPaint, &m_rcItem)) return;
  DuiLib::CControlUI::DoPaint(hDC, rcPaint);
  Gdiplus::Graphics graphics(hDC);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  const auto left = static_cast<Gdiplus::REAL>(m_rcItem.left);
  const auto top = static_cast<Gdiplus::REAL>(m_rcItem.top);
  const auto width = static_cast<Gdiplus::REAL>(m_rcItem.right - m_rcItem.left);
  const auto height = static_cast<Gdiplus::REAL>(m_rcItem.bottom - m_rcItem.top);
  Gdiplus::Pen inner(Gdiplus::Color(m_innerRing), kRingWidth);
  if (m_shape == 1) {
    graphics.DrawRectangle(&inner, left + 2, top + 2, width - 4, height - 4);
    return;
  }
  Gdiplus::Pen outer(Gdiplus::Color(m_outerRing), kRingWidth);
  graphics.DrawEllipse(&outer, left, top, width, height);
  graphics.DrawEllipse(&inner, left + 5, top + 5, width - 10, height - 10);
}

void PaintAroundLight(HDC hDC, const RECT& area, const RECT& light, bool circle, uint32_t colour) {
  Gdiplus::Graphics graphics(hDC);
  const Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
  Fill(graphics, brush, area, {area.left, area.top, area.right, light.top});
  Fill(graphics, brush, area, {area.left, light.bottom, area.right, area.bottom});
  if (!circle) {
    Fill(graphics, brush, area, {area.left, light.top, light.left, light.bottom});
    Fill(graphics, brush, area, {light.right, light.top, area.right, light.bottom});
    return;
  }
  // Row by row, the parts of the light's box outside its ellipse.
  const double rx = (light.right - light.left) / 2.0;
  const double ry = (light.bottom - light.top) / 2.0;
  const double cx = light.left + rx;
  const double cy = light.top + ry;
  for (LONG y = light.top; y < light.bottom; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    const double half = dy * dy < 1 ? rx * std::sqrt(1 - dy * dy) : 0;
    const auto inside = static_cast<LONG>(std::lround(cx - half));
    const auto outside = static_cast<LONG>(std::lround(cx + half));
    Fill(graphics, brush, area, {area.left, y, std::max(inside, light.left), y + 1});
    Fill(graphics, brush, area, {std::min(outside, light.right), y, area.right, y + 1});
  }
}
