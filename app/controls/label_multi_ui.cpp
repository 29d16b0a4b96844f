#include "app/controls/label_multi_ui.h"

#include <cwchar>
#include <string_view>

#include "platform/dui/render_engine.h"

void* CLabelMultiUI::GetInterface(const wchar_t* name) {
  return wcscasecmp(name, L"LabelMulti") == 0 ? this : CLabelUI::GetInterface(name);
}

void CLabelMultiUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (std::wstring_view(name) == L"multiline") {
    SetTextStyle((GetTextStyle() & ~DuiLib::DT_SINGLELINE) | DuiLib::DT_WORDBREAK | DuiLib::DT_EDITCONTROL);
    return;
  }
  CLabelUI::SetAttribute(name, value);
}
