#include "platform/dui/button_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

CButtonUI::CButtonUI() { m_uTextStyle |= DT_CENTER; }

void* CButtonUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Button" ? this : CLabelUI::GetInterface(name);
}

bool CButtonUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager) m_pManager->SendNotify(this, L"click");
  return true;
}

void CButtonUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"normalimage") {
    m_sNormalImage = value;
  } else if (key == L"hotimage") {
    m_sHotImage = value;
  } else if (key == L"pushedimage") {
    m_sPushedImage = value;
  } else if (key == L"disabledimage") {
    m_sDisabledImage = value;
  } else if (key == L"hottextcolor") {
    if (auto c = ParseColor(value)) m_dwHotTextColor = *c;
  } else if (key == L"cursor") {
    m_bHandCursor = std::wstring_view(value) != L"false";
  } else {
    return CLabelUI::SetAttribute(name, value);
  }
  Invalidate();
}

void CButtonUI::DoEvent(TEventUI& event) {
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    return CLabelUI::DoEvent(event);
  }
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      if (IsEnabled()) m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
      break;
    case UIEVENT_MOUSEMOVE:
      if (m_uButtonState & UISTATE_CAPTURED) {
        m_uButtonState = HitTest(event.ptMouse) ? m_uButtonState | UISTATE_PUSHED : m_uButtonState & ~UISTATE_PUSHED;
      }
      break;
    case UIEVENT_BUTTONUP:
      if (m_uButtonState & UISTATE_CAPTURED) {
        bool inside = HitTest(event.ptMouse);
        m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        if (inside) Activate();
      }
      break;
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) {
        m_uButtonState |= UISTATE_HOT;
        if (m_pManager) m_pManager->SendNotify(this, L"mouseenter");
      }
      break;
    case UIEVENT_SETCURSOR:
      if (m_pManager && IsEnabled() && m_bHandCursor) m_pManager->SetCursor(UiCursor::Hand);
      return;
    case UIEVENT_MOUSELEAVE:
      m_uButtonState &= ~UISTATE_HOT;
      if (m_pManager) m_pManager->SendNotify(this, L"mouseleave");
      break;
    default:
      return CLabelUI::DoEvent(event);
  }
  Invalidate();
}

void CButtonUI::PaintStatusImage(HDC hDC) {
  const CDuiString* look = &m_sNormalImage;
  if (!IsEnabled() && !m_sDisabledImage.IsEmpty()) {
    look = &m_sDisabledImage;
  } else if ((m_uButtonState & UISTATE_PUSHED) && !m_sPushedImage.IsEmpty()) {
    look = &m_sPushedImage;
  } else if ((m_uButtonState & UISTATE_HOT) && !m_sHotImage.IsEmpty()) {
    look = &m_sHotImage;
  }
  if (!look->IsEmpty()) DrawImage(hDC, *look);
}

void CButtonUI::PaintText(HDC hDC) {
  CDuiString text = DisplayText();
  if (text.IsEmpty()) return;
  bool hot = (m_uButtonState & UISTATE_HOT) && m_dwHotTextColor;
  DrawLabelText(hDC, text, hot ? m_dwHotTextColor : m_dwTextColor);
}

}  // namespace DuiLib
