// A window holding the login pane's skin as the explorer would, building the
// account panes and the program's own controls by their element names.
#pragma once

#include "account/login/login_pane_factory.h"
#include "account/login/login_window_ui.h"
#include "app/controls/control_factory.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/messages.h"

namespace orva::test {

class CLoginPaneHost : public DuiLib::WindowImplBase {
 public:
  HWND Open() { return Create(nullptr, L"LoginPaneHost", WS_POPUP | WS_VISIBLE, 0, 0, 0, 362, 560); }
  CLoginWindowUI& Pane() {
    return *static_cast<CLoginWindowUI*>(m_PaintManager.FindControl(L"loginLayout"));
  }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"LoginPaneHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\LoginWindow.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    DuiLib::CControlUI* pane = CreateLoginPane(name);
    return pane ? pane : CreateProgramControl(name);
  }
};

}  // namespace orva::test
