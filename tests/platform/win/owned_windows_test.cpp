// Owned windows on an X server with no window manager: the window layer
// itself keeps a window's owned windows over it, as the desktop does where a
// window manager runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/private_x_server.h"
#include "tests/platform/win/scripted_window.h"

namespace orva::test {
namespace {

// Windows are made through the window layer, while their order is read back raw over the test's
// own X connection. Make records each window in m_windows, so TearDown destroys them even when a
// test stops early.
class OwnedWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first X() call starts the server and sets DISPLAY, so it has to come before
    // ChooseDisplay.
    if (X() == nullptr) GTEST_SKIP() << "no Xvfb to run an X server of the test's own";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
  }
  void TearDown() override {
    for (HWND window : m_windows) DestroyWindow(window);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  Display* X() { return CPrivateServer::Instance().display(); }
  HWND Make(DWORD style, HWND owner) {
    HWND window = CreateScriptedWindow(&m_handler, L"OrvaOwnedWindows", L"", style, owner);
    // Newest goes first, so TearDown destroys an owned window before its owner.
    m_windows.insert(m_windows.begin(), window);
    return window;
  }
  // Where the window's X window stands among the screen's windows, bottom first.
  int StackPlace(HWND window) {
    const auto x = static_cast<Window>(orva::win::NativeWindowOf(window));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XSync(X(), False);
    XQueryTree(X(), DefaultRootWindow(X()), &root, &parent, &children, &count);
    // XQueryTree lists children from bottom to top, so a larger index is nearer the front; a
    // window that is not a child of the root gives -1.
    const std::vector<Window> order(children, children + count);
    if (children) XFree(children);
    const auto found = std::find(order.begin(), order.end(), x);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
  }

  WindowHandler m_handler = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
  };
  std::vector<HWND> m_windows;
};

TEST_F(OwnedWindowsTest, AnOwnerShownAfterItsOwnedWindowsStaysUnderThem) {
  HWND frame = Make(WS_POPUP, nullptr);
  HWND bar = Make(WS_POPUP | WS_VISIBLE, frame);
  // Owned by bar and only through it by frame, so the order must hold down a chain of owners.
  HWND barsBox = Make(WS_POPUP | WS_VISIBLE, bar);
  HWND hidden = Make(WS_POPUP, frame);
  // Both visible popups are up already; the frame, shown last, would otherwise land on top of
  // them.
  ShowWindow(frame, SW_SHOW);
  EXPECT_GT(StackPlace(bar), StackPlace(frame));
  EXPECT_GT(StackPlace(barsBox), StackPlace(frame));
  EXPECT_FALSE(IsWindowVisible(hidden)) << "a hidden owned window stays hidden";
}

}  // namespace
}  // namespace orva::test
