// A left press stops the pointer at the top-level window it hits until the
// window layer lets it go on, and the server then gives it to the window under
// the pointer at that moment. A window of ours that came over the pointer in
// between, as a tool window the show makes over the tool bar when a slide
// comes, takes the press: it hears the whole click, and the pointer is free.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/x11/managed_display_test.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

struct SHeard {
  int downs = 0;
  int ups = 0;
};

SHeard g_below;
SHeard g_above;
HWND g_belowWindow = nullptr;

LRESULT CountsClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SHeard& heard = window == g_belowWindow ? g_below : g_above;
  if (message == WM_LBUTTONDOWN) ++heard.downs;
  if (message == WM_LBUTTONUP) ++heard.ups;
  return DefWindowProc(window, message, wParam, lParam);
}

bool Await(const std::function<bool()>& done) { return orva::test::PumpMessagesUntil(done, 30000); }

constexpr int kLeft = 200;
constexpr int kTop = 150;
constexpr int kWidth = 300;
constexpr int kHeight = 200;

class PointerReplayTest : public orva::test::ManagedDisplayTest {
 protected:
  void SetUp() override {
    ManagedDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    g_below = {};
    g_above = {};
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = CountsClicks;
    windowClass.lpszClassName = L"OrvaCountsClicks";
    RegisterClassEx(&windowClass);
    // Floating tool windows, as the show's bar and the tool windows over it: no window manager stacks them.
    for (HWND* window : {&m_below, &m_above}) {
      *window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaCountsClicks", L"", WS_POPUP, kLeft, kTop,
                               kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
      ShowWindow(*window, SW_SHOWNOACTIVATE);
    }
    g_belowWindow = m_below;
    ASSERT_TRUE(Await([&] { return Viewable(m_below) && Viewable(m_above) && TopAt(kLeft + 10, kTop + 10) == X(m_above); }))
        << "the windows never showed, the second over the first";
  }
  void TearDown() override {
    for (HWND window : {m_above, m_below}) {
      if (window) DestroyWindow(window);
    }
    g_belowWindow = nullptr;
    ManagedDisplayTest::TearDown();
  }

  static Window X(HWND window) { return static_cast<Window>(orva::win::NativeWindowOf(window)); }
  bool Viewable(HWND window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_x, X(window), &attributes) && attributes.map_state == IsViewable;
  }
  Window TopAt(int x, int y) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, inX = 0, inY = 0;
    unsigned mask = 0;
    XWarpPointer(m_x, None, DefaultRootWindow(m_x), 0, 0, 0, 0, x, y);
    XQueryPointer(m_x, DefaultRootWindow(m_x), &root, &child, &rootX, &rootY, &inX, &inY, &mask);
    return child;
  }

  HWND m_below = nullptr;
  HWND m_above = nullptr;
};

TEST_F(PointerReplayTest, APressThatGoesOnWhereAnotherOfOurWindowsCameUnderThePointerIsThatWindowsWholeClick) {
  XTestFakeMotionEvent(m_x, -1, kLeft + kWidth / 2, kTop + kHeight / 2, CurrentTime);
  XSync(m_x, False);
  // Asked before: the layer waits on the server under its lock meanwhile.
  const Window below = X(m_below);
  // While the server serves no one else, the press stops the pointer at the upper window, and the lower one comes
  // over it before the layer can let the press go on.
  XGrabServer(m_x);
  XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
  XSync(m_x, False);
  XRaiseWindow(m_x, below);
  XUngrabServer(m_x);
  XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
  XSync(m_x, False);
  ASSERT_TRUE(Await([] { return g_below.ups + g_above.ups > 0; })) << "no window heard the release";
  EXPECT_EQ(g_below.downs, 1) << "the window that came under the pointer did not hear the press";
  EXPECT_EQ(g_above.downs, 0) << "the window no longer under the pointer heard the press";
  EXPECT_EQ(g_below.ups, 1);
  // The pointer runs free: no grab of ours is left waiting.
  EXPECT_EQ(XGrabPointer(m_x, DefaultRootWindow(m_x), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
            GrabSuccess);
  XUngrabPointer(m_x, CurrentTime);
}

}  // namespace
