// The window layer's move loop under a real window manager and a real pointer:
// a window dragged by its caption follows the pointer by the drag's distance,
// and a window that asks for the loop from its own click, with no point (as
// the magic pen's zoom view does when its picture is clicked), stays where it
// is once the button is up, whatever the pointer does next.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/non_client.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/x11/managed_display_test.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

int g_moveRequestsDone = 0;

// A click anywhere in the client area asks to be moved, as a caption-less window dragged by its body does.
LRESULT DraggedByItsBody(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    PostMessage(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
  }
  if (message == WM_NCLBUTTONDOWN) {
    const LRESULT result = DefWindowProc(window, message, wParam, lParam);  // the move loop, when there is one
    ++g_moveRequestsDone;
    return result;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool Await(const std::function<bool()>& done) { return orva::test::PumpMessagesUntil(done, 30000); }

// Waits on another thread than the window's, whose messages the move loop takes meanwhile.
bool AwaitElsewhere(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The teacher's mouse, on a connection of its own: the window's thread is inside the move loop meanwhile.
class CMouse {
 public:
  CMouse() : m_x(XOpenDisplay(nullptr)) {}
  ~CMouse() {
    if (m_x) XCloseDisplay(m_x);
  }
  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(m_x, -1, x, y, CurrentTime);
    XSync(m_x, False);
  }
  void Button(bool down) {
    XTestFakeButtonEvent(m_x, 1, down ? True : False, CurrentTime);
    XSync(m_x, False);
  }

 private:
  Display* m_x;
};

class MoveLoopTest : public orva::test::ManagedDisplayTest {
 protected:
  void SetUp() override {
    ManagedDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    g_moveRequestsDone = 0;
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DraggedByItsBody;
    windowClass.lpszClassName = L"OrvaDraggedByItsBody";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaDraggedByItsBody", L"", WS_POPUP, 200, 150, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    ShowWindow(m_window, SW_SHOW);
    // The pointer meets the window only once the server shows it where it was put.
    const auto x = static_cast<Window>(orva::win::NativeWindowOf(m_window));
    ASSERT_TRUE(Await([&] {
      XWindowAttributes attributes{};
      int left = 0;
      int top = 0;
      Window child = 0;
      return XGetWindowAttributes(m_x, x, &attributes) && attributes.map_state == IsViewable &&
             XTranslateCoordinates(m_x, x, DefaultRootWindow(m_x), 0, 0, &left, &top, &child) && left == 200 &&
             top == 150;
    })) << "the window never showed at its place";
  }
  void TearDown() override {
    if (m_window) DestroyWindow(m_window);
    ManagedDisplayTest::TearDown();
  }

  RECT Place() {
    RECT rect{};
    GetWindowRect(m_window, &rect);
    return rect;
  }

  HWND m_window = nullptr;
};

TEST_F(MoveLoopTest, AWindowDraggedByItsBodyFollowsThePointerByTheDragsDistance) {
  std::atomic<bool> released{false};
  std::thread hand([&] {
    CMouse mouse;
    mouse.MoveTo(300, 250);
    mouse.Button(true);
    AwaitElsewhere([&] { return GetCapture() == m_window; });
    mouse.MoveTo(400, 300);
    AwaitElsewhere([&] { return Place().left == 300; });
    mouse.Button(false);
    released = true;
  });
  const bool ended = Await([&] { return released && g_moveRequestsDone == 1; });
  hand.join();
  ASSERT_TRUE(ended) << "the move loop did not end with the button";
  EXPECT_EQ(Place().left, 300);
  EXPECT_EQ(Place().top, 200);
  CMouse().MoveTo(900, 700);
  orva::test::PumpWindowMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Place().left, 300) << "the window follows the pointer after the drag";
}

// The click is over before the window's posted request runs: no loop is left waiting for the next move.
TEST_F(MoveLoopTest, AMoveAskedForAfterTheButtonCameUpLeavesTheWindowWhereItIs) {
  {
    CMouse mouse;
    mouse.MoveTo(300, 250);
    mouse.Button(true);
    mouse.Button(false);
    mouse.MoveTo(1200, 800);
  }
  // A loop that began anyway waits for a button that never comes: one more click ends it, far from the window.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    if (AwaitElsewhere([&] { return done.load(); }, std::chrono::seconds(10))) return;
    CMouse mouse;
    mouse.Button(true);
    mouse.Button(false);
  });
  EXPECT_TRUE(Await([&] { return g_moveRequestsDone == 1; })) << "the click never asked for the move";
  done = true;
  watchdog.join();
  EXPECT_EQ(Place().left, 200) << "the window followed a pointer whose button was up";
  EXPECT_EQ(Place().top, 150);
}

}  // namespace
