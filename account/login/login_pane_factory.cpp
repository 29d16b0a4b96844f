#include "account/login/login_pane_factory.h"

#include <string_view>

#include "account/login/login_window_ui.h"

DuiLib::CControlUI* CreateLoginPane(const wchar_t* elementName) {
  if (elementName && std::wstring_view(elementName) == L"LoginWindowUI") return new CLoginWindowUI;
  return nullptr;
}
