// An options dialog opened over a frame window of the test that records the
// host-switch commands posted to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/options/options_dialog_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "core/events/event_bus.h"
#include "platform/dui/check_box_ui.h"
#include "platform/mfc/wnd.h"
#include "tests/account/options/options_fixture.h"
#include "tests/account/test_frame.h"

namespace orva::test {

// Drives one options dialog by control name over a CTestFrame that collects WM_COMMAND messages.
// Open fills m_dialog and m_dialogWindow, which the control helpers read, so it has to run before
// them. The helpers that change a control pump the pending messages before they return, so a test
// can check the outcome on its next line.
class OptionsDialogTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    ResetCloudCacheRootForTest();
    m_frameWindow = std::make_unique<CTestFrame>(m_app, std::vector<UINT>{WM_COMMAND});
    m_frame = m_frameWindow->Window();
  }
  void TearDown() override {
    // A test may end with its dialog still open; it goes before the frame it was opened over. A
    // dialog closed by OK or Cancel fails IsWindow and is skipped.
    if (IsWindow(m_dialogWindow)) DestroyWindow(m_dialogWindow);
    m_frameWindow.reset();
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
    // Sets the state on the control instead of clicking it, so asking for the state it already has
    // cannot flip it.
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
    // The default "-" lets a test tell a key that was never written from one holding a value.
    return GetAppSettings()->ReadString(section, key, L"-");
  }
  void Ok() {
    Click(L"btnOK");
    EXPECT_FALSE(IsWindow(m_dialogWindow));
  }

  // The host-switch commands the dialog posted to the frame, by host.
  std::vector<LPARAM> HostCommands() const {
    std::vector<LPARAM> hosts;
    for (const MSG& msg : m_frameWindow->Messages()) {
      // Other WM_COMMAND messages reach the frame's record too, so wParam picks out the switches;
      // lParam carries the host.
      if (msg.wParam == kSwitchHostCommand) hosts.push_back(msg.lParam);
    }
    return hosts;
  }

  std::unique_ptr<CTestFrame> m_frameWindow;
  HWND m_frame = nullptr;
  COptionsDialogUI* m_dialog = nullptr;
  HWND m_dialogWindow = nullptr;
};

}  // namespace orva::test
