/*
 * Holds a value inside a range and paints the share of the bar that the value stands for. Both
 * range setters end in SetValue, so a narrower range pulls the value along and reports it like a
 * direct set. The numeric attributes use the same setters, and FilledRect turns the value into the
 * rectangle PaintStatusImage fills.
 */
#include "platform/dui/progress_ui.h"

#include <algorithm>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

void* CProgressUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Progress" ? this : CLabelUI::GetInterface(name);
}

void CProgressUI::SetMinValue(int min) {
  m_nMin = min;
  // The maximum follows first, because std::clamp needs min <= max.
  if (m_nMax < m_nMin) m_nMax = m_nMin;
  SetValue(m_nValue);
}

void CProgressUI::SetMaxValue(int max) {
  m_nMax = std::max(max, m_nMin);
  SetValue(m_nValue);
}

void CProgressUI::SetValue(int value) {
  value = std::clamp(value, m_nMin, m_nMax);
  // An unchanged value stops here, so it causes no repaint and no event.
  if (value == m_nValue) return;
  m_nValue = value;
  Invalidate();
  OnValueChanged(this);
  if (m_pManager) m_pManager->SendNotify(this, L"valuechanged");
}

void CProgressUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  auto number = ParseInt(value);
  if (key == L"min") {
    if (number) SetMinValue(static_cast<int>(*number));
  } else if (key == L"max") {
    if (number) SetMaxValue(static_cast<int>(*number));
  } else if (key == L"value") {
    if (number) SetValue(static_cast<int>(*number));
  } else if (key == L"hor") {
    m_bHorizontal = ParseBool(value);
  } else if (key == L"forecolor") {
    if (auto c = ParseColor(value)) m_dwForeColor = *c;
  } else if (key == L"foreimage") {
    SetForeImage(value);
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

RECT CProgressUI::FilledRect() const {
  RECT filled = m_rcItem;
  if (m_nMax <= m_nMin) return RECT{m_rcItem.left, m_rcItem.top, m_rcItem.left, m_rcItem.bottom};
  // With min 0, max 200 and value 50 the part is 0.25: a bar 80 wide fills 20 pixels.
  double part = static_cast<double>(m_nValue - m_nMin) / (m_nMax - m_nMin);
  if (m_bHorizontal) {
    filled.right = filled.left + static_cast<LONG>(GetWidth() * part);
  } else {
    // A vertical bar grows upwards from its bottom edge.
    filled.top = filled.bottom - static_cast<LONG>(GetHeight() * part);
  }
  return filled;
}

void CProgressUI::PaintStatusImage(HDC hDC) {
  if (m_nMax <= m_nMin) return;
  // The colour is also the fallback when the image cannot be drawn.
  if (!m_sForeImage.IsEmpty() && CRenderEngine::DrawImageString(hDC, m_pManager, FilledRect(), m_sForeImage.GetData())) {
    return;
  }
  CRenderEngine::DrawColor(hDC, FilledRect(), m_dwForeColor);
}

}  // namespace DuiLib
