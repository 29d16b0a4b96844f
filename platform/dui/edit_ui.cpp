#include "platform/dui/edit_ui.h"

#include <string>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"

namespace DuiLib {

namespace {
constexpr wchar_t kBackspace = 0x08;
constexpr wchar_t kReturn = 0x0D;
}  // namespace

CEditUI::CEditUI() {
  m_rcTextPadding = {4, 0, 4, 0};
  m_bFitText = false;
}

void* CEditUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Edit" ? this : CLabelUI::GetInterface(name);
}

void CEditUI::SetPasswordMode(bool password) {
  m_bPasswordMode = password;
  Invalidate();
}

void CEditUI::SetTipText(const wchar_t* text) {
  m_sTipText = text;
  Invalidate();
}

void CEditUI::SetSel(long start, long end) { m_bAllSelected = start == 0 && (end < 0 || end >= m_sText.GetLength()); }

void CEditUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"password") {
    SetPasswordMode(ParseBool(value));
  } else if (key == L"passwordchar") {
    if (*value) SetPasswordChar(value[0]);
  } else if (key == L"tiptext") {
    SetTipText(value);
  } else if (key == L"tiptextcolor") {
    if (auto c = ParseColor(value)) m_dwTipTextColor = *c;
  } else if (key == L"maxchar") {
    if (auto n = ParseInt(value); n && *n >= 0) SetMaxChar(static_cast<UINT>(*n));
  } else if (key == L"readonly") {
    SetReadOnly(ParseBool(value));
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

void CEditUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_CHAR) {
    if (!IsEnabled() || m_bReadOnly) return;
    std::wstring text = m_bAllSelected ? std::wstring() : m_sText.Str();
    bool wasSelected = m_bAllSelected;
    m_bAllSelected = false;
    if (event.chKey == kReturn) {
      if (m_pManager) m_pManager->SendNotify(this, L"return");
      return;
    }
    if (event.chKey == kBackspace) {
      if (!text.empty() && !wasSelected) text.pop_back();
    } else if (event.chKey >= 0x20 && text.size() < m_uMaxChar) {
      text += event.chKey;
    } else if (!wasSelected) {
      return;
    }
    if (text == m_sText.Str()) return;
    SetText(text.c_str());
    if (m_pManager) m_pManager->SendNotify(this, L"textchanged");
    return;
  }
  if (event.Type == UIEVENT_KEYDOWN || event.Type == UIEVENT_KEYUP) return;
  CLabelUI::DoEvent(event);
}

CDuiString CEditUI::DisplayText() const {
  if (m_bPasswordMode) return std::wstring(static_cast<size_t>(m_sText.GetLength()), m_cPasswordChar);
  return m_sText;
}

void CEditUI::PaintText(HDC hDC) {
  if (m_sText.IsEmpty() && !m_sTipText.IsEmpty()) return DrawLabelText(hDC, m_sTipText, m_dwTipTextColor);
  CLabelUI::PaintText(hDC);
}

}  // namespace DuiLib
