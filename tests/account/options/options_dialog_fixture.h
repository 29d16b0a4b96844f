// An options dialog opened over a frame window of the test that records the
// host-switch commands posted to it and delivers the event bus's messages.
#pragma once

#include <string>
#include <vector>

#include "account/options/options_dialog_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "core/events/event_bus.h"
#include "platform/dui/check_box_ui.h"
#include "platform/mfc/wnd.h"
#include "tests/account/options/options_fixture.h"

namespace orva::test {

inline std::vector<LPARAM>& HostCommands() {
  static std::vector<LPARAM> commands;
  return commands;
}

inline LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && wParam == kSwitchHostCommand) HostCommands().push_back(lParam);
  if (message == kSentEventMessage || message == kPostedEventMessage) {
    return CEventBus::HandleFrameMessage(message, wParam, lParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class OptionsDialogTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    HostCommands().clear();
    ResetCloudCacheRootForTest();
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = FrameProcedure;
    windowClass.lpszClassName = L"OrvaOptionsFrame";
    RegisterClassEx(&windowClass);
    m_frame = CreateWindowEx(0, L"OrvaOptionsFrame", L"", WS_POPUP | WS_VISIBLE, 50, 40, 1000, 700, nullptr,
                             nullptr, nullptr, nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_frame);
    CEventBus::GetInstance()->SetMainWindow(m_frame);
  }
  void TearDown() override {
    if (IsWindow(m_dialogWindow)) DestroyWindow(m_dialogWindow);
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    DestroyWindow(m_frame);
    OptionsTest::TearDown();
  }
  COptionsDialogUI& Open() {
    m_dialog = COptionsDialogUI::OpenOver(m_frame);
    EXPECT_NE(m_dialog, nullptr);
    m_dialogWindow = m_dialog->GetHWND();
    ServePending();
    return *m_dialog;
  }
  DuiLib::CControlUI* In(const wchar_t* name) { return ControlIn(m_dialogWindow, name); }
  bool Checked(const wchar_t* name) {
    return static_cast<DuiLib::CCheckBoxUI*>(In(name)->GetInterface(L"CheckBox"))->GetCheck();
  }
  void SetChecked(const wchar_t* name, bool check) {
    static_cast<DuiLib::CCheckBoxUI*>(In(name)->GetInterface(L"CheckBox"))->SetCheck(check);
    ServePending();
  }
  void Click(const wchar_t* name) {
    ClickOn(m_dialogWindow, name);
    ServePending();
  }
  void ShowTab(const wchar_t* name) {
    static_cast<DuiLib::COptionUI*>(In(name)->GetInterface(L"Option"))->Selected(true);
    ServePending();
  }
  std::wstring Config(const wchar_t* section, const wchar_t* key) {
    return GetAppSettings()->ReadString(section, key, L"-");
  }
  void Ok() {
    Click(L"btnOK");
    EXPECT_FALSE(IsWindow(m_dialogWindow));
  }

  HWND m_frame = nullptr;
  COptionsDialogUI* m_dialog = nullptr;
  HWND m_dialogWindow = nullptr;
};

}  // namespace orva::test
