#include "platform/dui/slider_ui.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

void* CSliderUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Slider" ? this : CProgressUI::GetInterface(name);
}

void CSliderUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"step") {
    if (auto n = ParseInt(value)) SetChangeStep(static_cast<int>(*n));
  } else if (key == L"thumbsize") {
    if (auto size = ParseSize(value)) m_szThumb = *size;
  } else if (key == L"thumbcolor") {
    if (auto c = ParseColor(value)) m_dwThumbColor = *c;
  } else {
    CProgressUI::SetAttribute(name, value);
  }
}

int CSliderUI::ValueAt(POINT pt) const {
  double part = IsHorizontal() ? static_cast<double>(pt.x - m_rcItem.left) / std::max(1, GetWidth())
                               : static_cast<double>(m_rcItem.bottom - pt.y) / std::max(1, GetHeight());
  part = std::clamp(part, 0.0, 1.0);
  double raw = GetMinValue() + part * (GetMaxValue() - GetMinValue());
  int steps = static_cast<int>(std::lround((raw - GetMinValue()) / m_nStep));
  return GetMinValue() + steps * m_nStep;
}

void CSliderUI::DoEvent(TEventUI& event) {
  if (!IsEnabled()) return CProgressUI::DoEvent(event);
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      m_bDragging = true;
      SetValue(ValueAt(event.ptMouse));
      return;
    case UIEVENT_MOUSEMOVE:
      if (!m_bDragging) return;
      if (int value = ValueAt(event.ptMouse); value != GetValue()) {
        SetValue(value);
        if (m_pManager) m_pManager->SendNotify(this, L"movevaluechanged");
      }
      return;
    case UIEVENT_BUTTONUP:
      m_bDragging = false;
      return;
    default:
      CProgressUI::DoEvent(event);
  }
}

void CSliderUI::PaintStatusImage(HDC hDC) {
  CProgressUI::PaintStatusImage(hDC);
  RECT filled = FilledRect();
  LONG cx = IsHorizontal() ? filled.right : (m_rcItem.left + m_rcItem.right) / 2;
  LONG cy = IsHorizontal() ? (m_rcItem.top + m_rcItem.bottom) / 2 : filled.top;
  RECT thumb{cx - m_szThumb.cx / 2, cy - m_szThumb.cy / 2, cx - m_szThumb.cx / 2 + m_szThumb.cx,
             cy - m_szThumb.cy / 2 + m_szThumb.cy};
  CRenderEngine::DrawColor(hDC, thumb, m_dwThumbColor);
}

}  // namespace DuiLib
