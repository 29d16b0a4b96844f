#include "platform/dui/rich_edit_ui.h"

#include <string>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

CRichEditUI::CRichEditUI() {
  m_uTextStyle = DT_WORDBREAK;
  SetMaxChar(30000);
}

void* CRichEditUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"RichEdit" ? this : CEditUI::GetInterface(name);
}

void CRichEditUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (std::wstring_view(name) == L"wantreturn") {
    SetWantReturn(ParseBool(value));
  } else {
    CEditUI::SetAttribute(name, value);
  }
}

void CRichEditUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_CHAR && event.chKey == L'\r' && m_bWantReturn && IsEnabled() && !IsReadOnly()) {
    SetText((m_sText.Str() + L"\n").c_str());
    if (m_pManager) m_pManager->SendNotify(this, L"textchanged");
    return;
  }
  CEditUI::DoEvent(event);
}

}  // namespace DuiLib
