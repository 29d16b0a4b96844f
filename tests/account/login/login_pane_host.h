// A window holding the login pane's skin as the explorer would, building the
// account panes and the program's own controls by their element names; its
// timer procedure counts the hand-over timers that reach it and stops them.
#pragma once

#include "account/account_panel_host.h"
#include "account/login/login_pane_factory.h"
#include "account/login/login_window_ui.h"
#include "app/controls/control_factory.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/messages.h"

namespace orva::test {

class CLoginPaneHost : public DuiLib::WindowImplBase, public IAccountPanelHost {
 public:
  HWND Open() {
    Create(nullptr, L"LoginPaneHost", WS_POPUP | WS_VISIBLE, 0, 0, 0, 362, 560);
    Pane().SetHost(this);
    return m_hWnd;
  }
  HWND GetHostWindow() const override { return m_hWnd; }
  TIMERPROC GetTimerProcedure() const override { return &CountTimer; }
  void HideExplorers() override { ++explorersHidden; }
  void RefreshListBar() override { ++listBarRefreshed; }
  int explorersHidden = 0;
  int listBarRefreshed = 0;
  static inline int timersFired = 0;
  static inline UINT_PTR lastTimer = 0;
  CLoginWindowUI& Pane() {
    return *static_cast<CLoginWindowUI*>(m_PaintManager.FindControl(L"loginLayout"));
  }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

 protected:
  static void CountTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    lastTimer = id;
    ++timersFired;
  }
  const wchar_t* GetWindowClassName() const override { return L"LoginPaneHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\LoginWindow.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    DuiLib::CControlUI* pane = CreateLoginPane(name);
    return pane ? pane : CreateProgramControl(name);
  }
};

}  // namespace orva::test
