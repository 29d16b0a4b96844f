// A window holding one account pane's skin as the explorer would, building
// the account panes and the program's own controls by their element names.
// Like the explorer it routes the pane's button clicks (by control name) and
// Tab and Enter (by the focused control) to the handlers the test gives; its
// timer procedure counts the hand-over timers that reach it and stops them.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "account/account_panel_host.h"
#include "account/login/login_pane_factory.h"
#include "account/login/login_window_ui.h"
#include "app/controls/control_factory.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "platform/win/messages.h"

namespace orva::test {

class CAccountPaneHost : public DuiLib::WindowImplBase, public IAccountPanelHost {
 public:
  using KeyRoute = std::function<bool(DuiLib::CControlUI* focused, WPARAM key)>;

  explicit CAccountPaneHost(std::wstring skinFile, SIZE size) : m_skinFile(std::move(skinFile)), m_size(size) {}
  HWND Open() {
    Create(nullptr, L"AccountPaneHost", WS_POPUP | WS_VISIBLE, 0, 0, 0, m_size.cx, m_size.cy);
    return m_hWnd;
  }
  HWND GetHostWindow() const override { return m_hWnd; }
  TIMERPROC GetTimerProcedure() const override { return &CountTimer; }
  void HideExplorers() override { ++explorersHidden; }
  void RefreshListBar() override { ++listBarRefreshed; }
  int CurrentPage() const override { return currentPage; }
  bool IsPanelVisible() const override { return IsWindowVisible(m_hWnd); }
  void HidePanel() override {
    ++panelHidden;
    ShowWindow(m_hWnd, SW_HIDE);
  }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }
  template <class Pane>
  Pane& PaneNamed(const wchar_t* name) {
    return *static_cast<Pane*>(Find(name));
  }

  std::map<std::wstring, std::function<void()>> clicks;
  KeyRoute keys;
  int explorersHidden = 0;
  int listBarRefreshed = 0;
  int panelHidden = 0;
  int currentPage = 0;
  static inline int timersFired = 0;
  static inline UINT_PTR lastTimer = 0;

 protected:
  static void CountTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    lastTimer = id;
    ++timersFired;
  }
  void Notify(DuiLib::TNotifyUI& msg) override {
    if (msg.sType != L"click" || !msg.pSender) return;
    auto route = clicks.find(msg.pSender->GetName().Str());
    if (route != clicks.end()) route->second();
  }
  LRESULT OnKeyDown(UINT, WPARAM key, LPARAM, BOOL& handled) override {
    handled = (key == VK_TAB || key == VK_RETURN) && keys && keys(m_PaintManager.GetFocus(), key);
    return 0;
  }
  const wchar_t* GetWindowClassName() const override { return L"AccountPaneHost"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return m_skinFile.c_str(); }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    DuiLib::CControlUI* pane = CreateLoginPane(name);
    return pane ? pane : CreateProgramControl(name);
  }

 private:
  std::wstring m_skinFile;
  SIZE m_size;
};

class CLoginPaneHost : public CAccountPaneHost {
 public:
  CLoginPaneHost() : CAccountPaneHost(L"RightBar\\LoginWindow.xml", {362, 880}) {}
  HWND Open() {
    CAccountPaneHost::Open();
    Pane().SetHost(this);
    return m_hWnd;
  }
  CLoginWindowUI& Pane() { return PaneNamed<CLoginWindowUI>(L"loginLayout"); }
};

}  // namespace orva::test
