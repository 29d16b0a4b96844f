// The host-window services over real stand-in windows: where the embedded
// window lands, the thumbnail nudge, closing the File view, swapping the
// embedded window and the slide-show window's state.
#include "ppt/controller/host_windows.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using Placement = std::array<int, 4>;  // left, top, width, height

Placement PlacementOf(HWND window) {
  RECT rect;
  EXPECT_TRUE(GetWindowRect(window, &rect));
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

class HostWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetShared();
  }
  void TearDown() override {
    DestroyWindowsOf(&handler);
    ResetShared();
    ProgramFolderTest::TearDown();
  }
  static void ResetShared() {
    g_hPPTWnd = nullptr;
    g_hPPTHostWnd = nullptr;
    g_hSlideShowWnd = nullptr;
    g_fOfficeVersion = 0.0f;
  }
  HWND Child(HWND parent, const wchar_t* className, const wchar_t* title = L"") {
    return CreateScriptedWindow(&handler, className, title, WS_CHILD | WS_VISIBLE, parent);
  }
  // Posted messages are already queued when the call returns.
  void Drain() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>> received;
  WindowHandler handler = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_CLOSE || message == WM_KEYDOWN || message == WM_CHAR || message == WM_KEYUP) {
      received.emplace_back(window, message, wParam, lParam);
      return 0;
    }
    return std::nullopt;
  };
};

TEST_F(HostWindowsTest, TheEmbeddedWindowCoversTheFrameWithItsTitlePushedAbove) {
  const HWND mainWindow = CreateScriptedWindow(&handler, L"OrvaMainFrame");
  g_hPPTWnd = CreateScriptedWindow(&handler, L"OrvaPPTFrame");
  const struct {
    const char* what;
    int hostMode;
    float version;
    int sizeType;
    bool hostZoomed;
    bool withMainWindow;
    Placement expected;
  } cases[] = {
      {"restored 2016", 0, 16.0f, 0, false, true, {0, -6, 1000, 706}},
      {"maximised 2010", 0, 14.0f, kSizeMaximized, false, true, {0, -2, 1000, 702}},
      {"maximised 2010 before the main window", 0, 14.0f, kSizeMaximized, false, false, {3, -2, 1000, 702}},
      {"host window zoomed 2003", 0, 11.0f, 0, true, false, {3, 0, 1000, 700}},
      {"maximised 2013", 0, 15.0f, kSizeMaximized, false, true, {0, -2, 1000, 702}},
      {"suite restored", 1, 1000.0f, 0, false, true, {0, 0, 995, 700}},
      {"suite maximised, older version word", 1, 12.0f, kSizeMaximized, false, true, {5, 0, 995, 700}},
  };
  for (const auto& c : cases) {
    g_fOfficeVersion = c.version;
    const HWND hostWindow = CreateScriptedWindow(&handler, L"OrvaPPTHost");
    if (c.hostZoomed) ShowWindow(hostWindow, SW_MAXIMIZE);
    g_hPPTHostWnd = hostWindow;
    ResizeEmbeddedOfficeWindow(1000, c.sizeType, 700, c.hostMode, c.withMainWindow ? mainWindow : nullptr);
    EXPECT_EQ(PlacementOf(g_hPPTWnd.load()), c.expected) << c.what;
    DestroyWindow(hostWindow);
  }
  g_hPPTWnd = nullptr;
  ResizeEmbeddedOfficeWindow(1000, 0, 700, 0, mainWindow);  // nothing embedded: nothing to place
}

TEST_F(HostWindowsTest, TheThumbnailPaneNudgeIsUndoneBySecondCall) {
  g_hPPTWnd = CreateScriptedWindow(&handler, L"OrvaPPTFrame");
  const HWND mdi = Child(Child(g_hPPTWnd.load(), L"MDIClient"), L"mdiClass");
  Child(mdi, L"paneClassDC", L"Slides");
  const HWND pane = Child(mdi, L"paneClassDC", L"Thumbnails");
  for (int width : {200, 201}) {
    SetWindowPos(pane, nullptr, 4, 6, width, 500, SWP_NOZORDER);
    const Placement before = PlacementOf(pane);
    NudgeThumbnailsPane();
    const Placement nudged = PlacementOf(pane);
    EXPECT_EQ(nudged[2], width % 2 == 0 ? width - 3 : width + 3) << width;
    EXPECT_EQ(nudged[3], 500);
    EXPECT_EQ(nudged[0], before[0]) << "the pane does not move";
    NudgeThumbnailsPane();
    EXPECT_EQ(PlacementOf(pane), before) << width;
  }
  DestroyWindow(mdi);
  NudgeThumbnailsPane();  // a missing link in the chain ends the search
}

TEST_F(HostWindowsTest, TheFileViewIsClosedAndEscapedOnlyFrom2010On) {
  const HWND mainWindow = CreateScriptedWindow(&handler, L"OrvaMainFrame");
  const HWND backstage = Child(mainWindow, L"FullpageUIHost");
  const HWND content = Child(backstage, L"NetUIHWND");
  for (float version : {8.0f, 11.0f, 12.0f}) {
    g_fOfficeVersion = version;
    CloseBackstageView(mainWindow);
    Drain();
    EXPECT_TRUE(received.empty()) << version;
  }
  g_fOfficeVersion = 14.0f;
  CloseBackstageView(mainWindow);
  Drain();
  const std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>> expected = {
      {backstage, WM_CLOSE, 0, 0},
      {content, WM_KEYDOWN, VK_ESCAPE, 0x00010001},
      {content, WM_CHAR, 27, 0x00010001},
      {content, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)},
  };
  EXPECT_EQ(received, expected);
}

TEST_F(HostWindowsTest, SwitchingShowsTheNewEmbeddedWindowAndHidesTheOld) {
  const HWND first = CreateScriptedWindow(&handler, L"OrvaPPTFrame");
  const HWND second = CreateScriptedWindow(&handler, L"OrvaPPTFrame");
  ShowWindow(second, SW_HIDE);
  SwitchEmbeddedPPTWindow(first);
  EXPECT_EQ(g_hPPTWnd.load(), first);
  EXPECT_TRUE(IsWindowVisible(first));
  SwitchEmbeddedPPTWindow(first);
  EXPECT_TRUE(IsWindowVisible(first)) << "switching to the same window keeps it shown";
  SwitchEmbeddedPPTWindow(second);
  EXPECT_EQ(g_hPPTWnd.load(), second);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_FALSE(IsWindowVisible(first));
}

TEST_F(HostWindowsTest, TheShowWindowIsValidUncoveredAndBroughtForward) {
  EXPECT_FALSE(IsSlideShowWindowValid());
  EXPECT_FALSE(IsSlideShowWindowUncovered());
  ActivateSlideShowWindow(true);
  BringSlideShowWindowToTop();

  const HWND other = CreateScriptedWindow(&handler, L"OrvaOther");
  const HWND show = CreateScriptedWindow(&handler, L"OrvaShow");
  g_hSlideShowWnd = show;
  EXPECT_TRUE(IsSlideShowWindowValid());
  EXPECT_TRUE(IsSlideShowWindowUncovered());

  const HWND popup = CreateScriptedWindow(&handler, L"OrvaPopup", L"", WS_POPUP | WS_VISIBLE, show);
  EXPECT_FALSE(IsSlideShowWindowUncovered()) << "a popup of the show lies over it";
  DestroyWindow(popup);
  EXPECT_TRUE(IsSlideShowWindowUncovered());

  SetForegroundWindow(other);
  SetFocus(other);
  ActivateSlideShowWindow(false);
  EXPECT_EQ(GetForegroundWindow(), show);
  EXPECT_EQ(GetFocus(), other);
  ActivateSlideShowWindow(true);
  EXPECT_EQ(GetFocus(), show);

  SetForegroundWindow(other);
  SetFocus(other);
  BringSlideShowWindowToTop();
  EXPECT_EQ(GetForegroundWindow(), show);
  EXPECT_EQ(GetFocus(), show);
  EXPECT_EQ(GetWindowLong(show, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "raised once, not left topmost";

  DestroyWindow(show);
  EXPECT_FALSE(IsSlideShowWindowValid());
}

}  // namespace
}  // namespace orva::test
