#include "core/sibling/window_helpers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "core/files/profile_file.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace {

class WindowHelpersTest : public orva::test::ProgramFolderTest {
 protected:
  HWND CreateTopLevel(const wchar_t* windowClass) {
    WNDCLASSEX description;
    description.lpfnWndProc = &DefWindowProc;
    description.lpszClassName = windowClass;
    RegisterClassEx(&description);
    HWND window = CreateWindowEx(0, windowClass, L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    m_windows.push_back(window);
    return window;
  }
  std::vector<UINT> PostedTo(HWND window) {
    std::vector<UINT> messages;
    MSG msg;
    while (PeekMessage(&msg, window, 0, 0, PM_REMOVE)) {
      messages.push_back(msg.message);
    }
    return messages;
  }
  void TearDown() override {
    for (HWND window : m_windows) DestroyWindow(window);
    ProgramFolderTest::TearDown();
  }
  std::vector<HWND> m_windows;
};

TEST_F(WindowHelpersTest, BrowserControlHearsPresentationEventsWithTheLanguageMessage) {
  NotifyBrowserControlOnShowBegin();  // no control window: nothing happens
  EXPECT_FALSE(IsBrowserPopupVisible());
  CProfileFile(ProgramPath(L"Setting\\Config.ini")).WriteString(L"Option", L"languageItem", L"1");
  HWND control = CreateTopLevel(kBrowserControlClass);
  NotifyBrowserControlOnShowBegin();
  NotifyBrowserControlOnSlide();
  NotifyBrowserControlFromPlugin();
  EXPECT_EQ(PostedTo(control), (std::vector<UINT>{1011, 1019, 1009, 1019, 1014}));

  EXPECT_FALSE(IsBrowserPopupVisible());
  HWND popup = CreateTopLevel(L"OrvaTestPopup");
  SetWindowLongPtr(control, GWL_USERDATA, reinterpret_cast<LONG_PTR>(popup));
  EXPECT_FALSE(IsBrowserPopupVisible());
  ShowWindow(popup, SW_SHOW);
  EXPECT_TRUE(IsBrowserPopupVisible());
}

TEST_F(WindowHelpersTest, OnlyOneLoopvuePlayerRuns) {
  std::filesystem::create_directories(Home() / "bin");
  orva::test::CopyProgram("/bin/sleep", Home() / "bin" / "Loopvue");
  ASSERT_TRUE(StartLoopvuePlayer(L"30"));
  ASSERT_TRUE(StartLoopvuePlayer(L"30"));
  int running = 0;
  for (int i = 0; i < 500 && (running = CountProcessesOfThisLogin(L"Loopvue.exe")) != 1; ++i) usleep(10000);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(KillProcessByName(L"Loopvue", true), 1);
  EXPECT_FALSE(IsPinnedToTaskbar(FromFsPath(Home() / "missing")));
  EXPECT_TRUE(IsPinnedToTaskbar(FromFsPath(Home() / "bin" / "Loopvue")));
}

}  // namespace
