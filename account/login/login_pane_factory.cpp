#include "account/login/login_pane_factory.h"

#include <string_view>

#include "account/login/change_password_window_ui.h"
#include "account/login/get_back_pwd_window_ui.h"
#include "account/login/login_window_ui.h"
#include "account/login/register_window_ui.h"

namespace {

template <class Pane>
DuiLib::CControlUI* Make() {
  return new Pane;
}

struct SPaneKind {
  std::wstring_view elementName;
  DuiLib::CControlUI* (*make)();
};

constexpr SPaneKind kPanes[] = {
    {L"LoginWindowUI", &Make<CLoginWindowUI>},
    {L"ChangePasswordWindowUI", &Make<CChangePasswordWindowUI>},
    {L"GetBackPwdWindowUI", &Make<CGetBackPwdWindowUI>},
    {L"RegisterWindowUI", &Make<CRegisterWindowUI>},
};

}  // namespace

DuiLib::CControlUI* CreateLoginPane(const wchar_t* elementName) {
  if (!elementName) return nullptr;
  for (const SPaneKind& pane : kPanes) {
    if (pane.elementName == elementName) return pane.make();
  }
  return nullptr;
}
