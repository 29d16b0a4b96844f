/*
 * Paints a logo and a badge over a button's own state images. Skin attributes are stored as image
 * descriptions and box values, and each paint picks the logo by the button's state and works out
 * both boxes from the current item rectangle, so a moved button needs no update here.
 */
#include "resource/listbar/list_button_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/render_engine.h"
#include "resource/listbar/four_values.h"

// The pointer returned for this name is a CListButtonUI, so a caller must cast the void pointer to
// exactly that type.
void* CListButtonUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"ListButton" ? this : DuiLib::CButtonUI::GetInterface(name);
}

void CListButtonUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  const std::wstring_view key = name;
  if (key == L"normalicon") {
    m_normalIcon = value;
  } else if (key == L"hoticon") {
    m_hotIcon = value;
  } else if (key == L"expandicon") {
    m_expandIcon = value;
  } else if (key == L"tipicon") {
    m_tipIcon = value;
  } else if (key == L"logowidth") {
    // Text that is no number gives a size of 0.
    m_logoWidth = static_cast<int>(DuiLib::ParseInt(value).value_or(0));
  } else if (key == L"logoheight") {
    m_logoHeight = static_cast<int>(DuiLib::ParseInt(value).value_or(0));
  } else if (key == L"logopadding") {
    // A malformed value leaves the former padding in place; tipPos below does the same, so its
    // default survives.
    if (auto values = ParseFourValues(value)) m_logoPadding = *values;
  } else if (key == L"tipPos") {
    if (auto values = ParseFourValues(value)) m_tipPos = *values;
  }
  // The base gets each attribute as well, including those handled above.
  DuiLib::CButtonUI::SetAttribute(name, value);
}

const DuiLib::CDuiString& CListButtonUI::CurrentLogo() const {
  if ((m_uButtonState & DuiLib::UISTATE_HOT) && !m_hotIcon.IsEmpty()) return m_hotIcon;
  if (!m_normalIcon.IsEmpty()) return m_normalIcon;
  return m_expandIcon;
}

// Only the top of the padding counts. A button from 20 to 120 with a logo 40 wide puts the logo's
// left edge at 20 + (100 - 40) / 2 = 50.
RECT CListButtonUI::LogoBox() const {
  const LONG left = m_rcItem.left + (m_rcItem.right - m_rcItem.left - m_logoWidth) / 2;
  const LONG top = m_rcItem.top + m_logoPadding.top;
  return RECT{left, top, left + m_logoWidth, top + m_logoHeight};
}

RECT CListButtonUI::TipBox() const {
  const LONG left = m_rcItem.left + m_tipPos.left;
  const LONG top = m_rcItem.top + m_tipPos.top;
  // The right and bottom of m_tipPos hold a width and a height: the default in a button at 100,200
  // gives the box 155,210,189,227.
  return RECT{left, top, left + m_tipPos.right, top + m_tipPos.bottom};
}

void CListButtonUI::PaintStatusImage(HDC hDC) {
  // The base paints first so that the logo and then the badge lie on top.
  DuiLib::CButtonUI::PaintStatusImage(hDC);
  if (!m_pManager) return;
  const DuiLib::CDuiString& logo = CurrentLogo();
  if (!logo.IsEmpty()) DuiLib::CRenderEngine::DrawImageString(hDC, m_pManager, LogoBox(), logo.Str().c_str());
  if (!m_tipIcon.IsEmpty()) DuiLib::CRenderEngine::DrawImageString(hDC, m_pManager, TipBox(), m_tipIcon.Str().c_str());
}
