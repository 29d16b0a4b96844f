// Windows on an X display that a real window manager runs: its close request
// reaches the window as WM_CLOSE, each of its resizes is followed, minimising
// and restoring go through it, a title reaches it as UTF-8, and a frameless
// window covering the second monitor is shown full screen there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/office_windows.h"
#include "platform/win/pointer_input.h"
#include "platform/win/screen.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/x11/managed_display_test.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/window_pump.h"
#include "tests/support/x_window_geometry.h"

// Last: the X headers define short macro names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

struct SSeen {
  int closes = 0;
  std::vector<SIZE> sizes;      // client sizes of WM_SIZE, in order
  std::vector<WPARAM> keysDown;  // virtual keys of WM_KEYDOWN, in order
  std::wstring typed;            // characters of WM_CHAR, in order
  int leftPresses = 0;
};

SSeen* g_seen = nullptr;

// Paints itself one colour over its whole size whenever its size changes, as a
// layout that follows the window would.
LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (g_seen) ++g_seen->closes;
    return 0;
  }
  if (message == WM_KEYDOWN && g_seen) g_seen->keysDown.push_back(wParam);
  if (message == WM_CHAR && g_seen) g_seen->typed += static_cast<wchar_t>(wParam);
  if (message == WM_LBUTTONDOWN && g_seen) ++g_seen->leftPresses;
  if (message == WM_SIZE) {
    const SIZE size{LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))};
    if (g_seen) g_seen->sizes.push_back(size);
    if (size.cx > 0 && size.cy > 0) {
      std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * size.cy, 0xFF2080C0);
      orva::win::CurrentDisplay().Present(window, pixels.data(), size);
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The window manager answers in its own time; on a loaded machine that can be seconds.
bool Await(const std::function<bool()>& done) { return orva::test::PumpMessagesUntil(done, 30000); }

class WindowManagerTest : public orva::test::ManagedDisplayTest {
 protected:
  void SetUp() override {
    ManagedDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"OrvaManaged";
    RegisterClassEx(&windowClass);
    g_seen = &m_seen;
  }
  void TearDown() override {
    g_seen = nullptr;
    if (m_window) DestroyWindow(m_window);
    ManagedDisplayTest::TearDown();
  }

  Window Show(DWORD style, RECT rect) {
    m_window = CreateWindowEx(0, L"OrvaManaged", L"", style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    auto x = static_cast<Window>(orva::win::NativeWindowOf(m_window));
    ShowWindow(m_window, SW_SHOW);
    EXPECT_TRUE(Await([&] { return Viewable(x) && WindowState(x) == NormalState; }));
    return x;
  }

  bool WindowManagerAnswers() { return orva::test::WindowManagerAnswers(m_x); }

  bool HasKeyboard(Window x) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    return focus == x;
  }

  // Waits until the X keyboard focus is on that window.
  bool AwaitKeyboard(Window x) {
    return Await([&] { return HasKeyboard(x); });
  }

  // Another program's 400x300 window inside x at 50,50, as the office's view lies in the frame, hearing its clicks and
  // keys; mapped and yet to be shown.
  Window EmbedAnotherProgramsWindow(Window x) {
    const Window embedded = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 400, 300, 0, 0, 0xFFFFFF);
    XSelectInput(m_x, embedded, ButtonPressMask | KeyPressMask);
    XReparentWindow(m_x, embedded, x, 50, 50);
    XMapWindow(m_x, embedded);
    XFlush(m_x);
    return embedded;
  }

  // Whether x, or a window inside it, is the one the screen shows at the point, whatever lies under it.
  bool ShowsOnTopAt(Window x, int left, int top) {
    int atX = 0, atY = 0;
    Window child = None;
    XTranslateCoordinates(m_x, DefaultRootWindow(m_x), DefaultRootWindow(m_x), left, top, &atX, &atY, &child);
    for (Window shown = child; shown != None;) {
      if (shown == x) return true;
      Window inner = None;
      XTranslateCoordinates(m_x, DefaultRootWindow(m_x), shown, left, top, &atX, &atY, &inner);
      shown = inner;
    }
    return false;
  }

  // Another program's window, as it maps itself, to be full screen from the start.
  void AskFullScreen(Window x) {
    Atom fullScreen = XInternAtom(m_x, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(m_x, x, XInternAtom(m_x, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&fullScreen), 1);
  }

  // Another program's full-screen show over the whole teacher's monitor, mapped and yet to be shown.
  Window MapFullScreenShow() {
    const Window show = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1920, 1080, 0, 0, 0x000000);
    AskFullScreen(show);
    XMapWindow(m_x, show);
    XFlush(m_x);
    return show;
  }

  bool Viewable(Window x) { return orva::test::XWindowViewable(m_x, x); }

  // The ICCCM state the window manager keeps on the window (WithdrawnState when none).
  long WindowState(Window x) {
    std::vector<long> values = Property(x, XInternAtom(m_x, "WM_STATE", False));
    return values.empty() ? WithdrawnState : values.front();
  }

  std::vector<long> Property(Window x, Atom name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(m_x, x, name, 0, 64, False, AnyPropertyType, &type, &format, &count, &left, &data) ==
            Success &&
        data && format == 32) {
      const long* longs = reinterpret_cast<const long*>(data);
      values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
  }

  RECT OnScreen(Window x) { return orva::test::XWindowOnScreen(m_x, x); }

  // What a pager or a taskbar asks of the window manager for a window.
  void AskWindowManager(Window x, const char* request, std::vector<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x;
    event.xclient.message_type = XInternAtom(m_x, request, False);
    event.xclient.format = 32;
    for (size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
    XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_x);
  }

  // Waits for what another thread or the server does, with this thread's messages left in its queue.
  static bool WaitWithoutMessages(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  uint32_t ScreenPixel(int x, int y) {
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  static bool Same(const RECT& a, const RECT& b) { return orva::test::SameRect(a, b); }

  HWND m_window = nullptr;
  SSeen m_seen;
};

TEST_F(WindowManagerTest, TheWindowManagersCloseRequestBecomesWmCloseAndTheTitleReachesItInUtf8) {
  Window x = Show(WS_POPUP, RECT{200, 200, 800, 600});
  SetWindowText(m_window, L"课件 — Orvashow");
  ASSERT_TRUE(Await([&] {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(m_x, x, XInternAtom(m_x, "_NET_WM_NAME", False), 0, 256, False,
                       XInternAtom(m_x, "UTF8_STRING", False), &type, &format, &count, &left, &data);
    const std::string name = data ? std::string(reinterpret_cast<char*>(data), count) : "";
    if (data) XFree(data);
    return name == "课件 — Orvashow";
  }));
  AskWindowManager(x, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
  EXPECT_TRUE(Await([&] { return m_seen.closes == 1; }));
  EXPECT_TRUE(IsWindow(m_window)) << "closing is the window's own choice";
}

TEST_F(WindowManagerTest, AWindowTakenOffTheDisplayTakesItsChildrensXWindowsWithIt) {
  Show(WS_POPUP, RECT{200, 200, 800, 600});
  const HWND child = CreateWindowEx(0, L"OrvaManaged", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, m_window,
                                    nullptr, nullptr, nullptr);
  const auto childX = static_cast<Window>(orva::win::NativeWindowOf(child));
  ASSERT_NE(childX, 0u);
  orva::win::CurrentDisplay().Detach(m_window);
  EXPECT_EQ(orva::win::NativeWindowOf(m_window), 0u);
  EXPECT_EQ(orva::win::NativeWindowOf(child), 0u) << "the child still names an X window that went with its parent";

  orva::win::CurrentDisplay().Attach(m_window);
  orva::win::CurrentDisplay().Attach(child);
  const auto again = static_cast<Window>(orva::win::NativeWindowOf(child));
  ASSERT_NE(again, 0u);
  Window root = 0, parent = 0;
  // The layer made it through a connection of its own: the server may serve this one's question first.
  ASSERT_TRUE(Await([&] {
    Window* children = nullptr;
    unsigned count = 0;
    const bool made = XQueryTree(m_x, again, &root, &parent, &children, &count);
    if (children) XFree(children);
    return made;
  })) << "the child's new X window is made";
  EXPECT_EQ(parent, static_cast<Window>(orva::win::NativeWindowOf(m_window))) << "attached again under its parent";
}

TEST_F(WindowManagerTest, EveryResizeTheWindowManagerMakesIsFollowedAndRepainted) {
  Window x = Show(WS_POPUP, RECT{100, 100, 700, 500});
  const RECT sizes[] = {{120, 110, 920, 710}, {150, 130, 1150, 830}, {200, 150, 840, 630}};
  for (const RECT& size : sizes) {
    const long flags = NorthWestGravity | (0xF << 8) | (2 << 12);  // x, y, width and height, from a pager
    AskWindowManager(x, "_NET_MOVERESIZE_WINDOW",
                     {flags, size.left, size.top, size.right - size.left, size.bottom - size.top});
    RECT rect{};
    ASSERT_TRUE(Await([&] {
      GetWindowRect(m_window, &rect);
      return Same(rect, size) && !m_seen.sizes.empty() && m_seen.sizes.back().cx == size.right - size.left &&
             m_seen.sizes.back().cy == size.bottom - size.top;
    })) << "window at " << rect.left << "," << rect.top << " " << rect.right - rect.left << "x"
        << rect.bottom - rect.top << ", asked " << size.left << "," << size.top;
    EXPECT_TRUE(Await([&] { return Same(OnScreen(x), size); }));
    EXPECT_TRUE(Await([&] { return ScreenPixel(size.right - 2, size.bottom - 2) == 0x2080C0; }))
        << "the corner of the new size shows the new layout";
  }
}

// A busy user-interface thread reads the window manager's move only after the program has moved the window
// again itself (a start-up that maximises its frame): the window stays where the program put it last, as the
// screen shows it, and is not sent back to the manager's older place.
TEST_F(WindowManagerTest, AMoveReadLateDoesNotUndoTheProgramsOwnLaterMove) {
  Window x = Show(WS_POPUP, RECT{100, 100, 700, 500});
  const RECT managers{150, 120, 850, 620};
  const RECT programs{300, 200, 1100, 800};
  const long flags = NorthWestGravity | (0xF << 8) | (2 << 12);
  AskWindowManager(x, "_NET_MOVERESIZE_WINDOW",
                   {flags, managers.left, managers.top, managers.right - managers.left, managers.bottom - managers.top});
  // The thread does not run its messages meanwhile: the notice of the manager's move waits in its queue.
  ASSERT_TRUE(WaitWithoutMessages([&] {
    MSG queued;
    return PeekMessage(&queued, m_window, orva::win::WM_ORVA_DISPLAYRESIZED, orva::win::WM_ORVA_DISPLAYRESIZED,
                       PM_NOREMOVE) != FALSE;
  })) << "the manager's move was not reported";
  SetWindowPos(m_window, nullptr, programs.left, programs.top, programs.right - programs.left,
               programs.bottom - programs.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitWithoutMessages([&] { return Same(OnScreen(x), programs); }));
  orva::test::PumpWindowMessages();
  RECT rect{};
  EXPECT_TRUE(Await([&] {
    GetWindowRect(m_window, &rect);
    return Same(rect, programs) && Same(OnScreen(x), programs);
  })) << "window at " << rect.left << "," << rect.top << " " << rect.right - rect.left << "x" << rect.bottom - rect.top;
}

// Another program's window embedded in a window of the layer (the office's view in the frame) takes the
// keyboard with a click into it, as a child window does, and has the click; a click beside it, on the layer's own
// window, takes the keyboard back, also when that program took the keyboard by itself.
TEST_F(WindowManagerTest, AClickIntoAnEmbeddedWindowOfAnotherProgramGivesItTheKeyboard) {
  Window x = Show(WS_POPUP, RECT{100, 100, 900, 700});
  const Window embedded = EmbedAnotherProgramsWindow(x);
  ASSERT_TRUE(Await([&] { return Viewable(embedded); }));
  const auto click = [&](int left, int top) {
    XTestFakeMotionEvent(m_x, -1, left, top, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XFlush(m_x);
  };
  const auto focus = [&] {
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focused, &revert);
    return focused;
  };
  const auto pressedInEmbedded = [&] {
    XEvent event;
    return XCheckTypedWindowEvent(m_x, embedded, ButtonPress, &event) != False;
  };
  click(100 + 250, 100 + 200);
  EXPECT_TRUE(Await([&] { return focus() == embedded; })) << "the keyboard is in 0x" << std::hex << focus();
  EXPECT_TRUE(Await(pressedInEmbedded)) << "the embedded window did not have the click";
  EXPECT_EQ(m_seen.leftPresses, 0) << "the layer's window took the click too";
  click(100 + 700, 100 + 500);
  EXPECT_TRUE(Await([&] { return m_seen.leftPresses == 1; })) << "the layer's window did not have its click";
  EXPECT_TRUE(Await([&] { return focus() == x; })) << "the keyboard is in 0x" << std::hex << focus();
  // The embedded program takes the keyboard by itself, as the office does when its document comes: a click on
  // the layer's own window takes it back all the same.
  XSetInputFocus(m_x, embedded, RevertToParent, CurrentTime);
  XFlush(m_x);
  ASSERT_TRUE(Await([&] { return focus() == embedded; }));
  click(100 + 700, 100 + 500);
  EXPECT_TRUE(Await([&] { return m_seen.leftPresses == 2; })) << "the layer's window did not have its click";
  EXPECT_TRUE(Await([&] { return focus() == x; })) << "the keyboard is in 0x" << std::hex << focus();
}

// Keys the teacher presses at once after a click into the embedded window (the office's view) come to it after
// the click: while the layer looks at the press the keyboard waits with the pointer, so that a key no longer
// overtook the click it followed (the office then took End before the click that began editing a title).
TEST_F(WindowManagerTest, AKeyPressedRightAfterAClickIntoAnEmbeddedWindowComesAfterTheClick) {
  Window x = Show(WS_POPUP, RECT{100, 100, 900, 700});
  const Window embedded = EmbedAnotherProgramsWindow(x);
  ASSERT_TRUE(Await([&] { return Viewable(embedded); }));
  std::vector<int> seen;  // event types the embedded window had, in order
  const auto take = [&] {
    XEvent event;
    while (XCheckWindowEvent(m_x, embedded, ButtonPressMask | KeyPressMask, &event)) seen.push_back(event.type);
  };
  const auto clickThenKey = [&](bool key) {
    XTestFakeMotionEvent(m_x, -1, 100 + 250, 100 + 200, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    if (key) {
      const KeyCode end = XKeysymToKeycode(m_x, XK_End);
      XTestFakeKeyEvent(m_x, end, True, CurrentTime);
      XTestFakeKeyEvent(m_x, end, False, CurrentTime);
    }
    XFlush(m_x);
  };
  clickThenKey(false);
  ASSERT_TRUE(Await([&] {
    take();
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focused, &revert);
    return focused == embedded && !seen.empty();
  })) << "the first click gave the embedded window no keyboard";
  seen.clear();
  clickThenKey(true);
  ASSERT_TRUE(Await([&] {
    take();
    return seen.size() >= 2;
  })) << "the embedded window had " << seen.size() << " of the click and the key";
  EXPECT_EQ(seen[0], ButtonPress) << "the key came before the click";
  EXPECT_EQ(seen[1], KeyPress);
}

// A dialog made visible and hidden at once, before the window manager has mapped it, stays off the screen.
TEST_F(WindowManagerTest, AWindowHiddenTheMomentItWasShownStaysOffTheScreen) {
  m_window = CreateWindowEx(0, L"OrvaManaged", L"", WS_POPUP, 300, 200, 400, 300, nullptr, nullptr, nullptr, nullptr);
  const auto x = static_cast<Window>(orva::win::NativeWindowOf(m_window));
  ShowWindow(m_window, SW_SHOW);
  ShowWindow(m_window, SW_HIDE);
  // The window manager serves the requests in their order: once a later window shows, it has served both.
  const HWND later = CreateWindowEx(0, L"OrvaManaged", L"", WS_POPUP, 800, 200, 400, 300, nullptr, nullptr, nullptr,
                                    nullptr);
  ShowWindow(later, SW_SHOW);
  EXPECT_TRUE(Await([&] { return Viewable(static_cast<Window>(orva::win::NativeWindowOf(later))); }));
  EXPECT_FALSE(Viewable(x)) << "the hidden window is on the screen";
  EXPECT_FALSE(IsWindowVisible(m_window));
  DestroyWindow(later);
}

TEST_F(WindowManagerTest, MinimisingAndRestoringGoThroughTheWindowManager) {
  Window x = Show(WS_POPUP | WS_MINIMIZEBOX, RECT{300, 200, 900, 700});
  SendMessage(m_window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(m_window));
  EXPECT_TRUE(Await([&] { return WindowState(x) == IconicState && !Viewable(x); }))
      << "the minimised window leaves the screen";
  SendMessage(m_window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(m_window));
  EXPECT_TRUE(Await([&] { return WindowState(x) == NormalState && Viewable(x); }));
  EXPECT_TRUE(Await([&] { return Same(OnScreen(x), RECT{300, 200, 900, 700}); }));
}

TEST_F(WindowManagerTest, AFramelessWindowCoveringTheSecondMonitorIsFullScreenThere) {
  std::vector<orva::win::SMonitor> monitors = orva::win::CurrentDisplay().Monitors();
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_TRUE(Same(monitors[0].rect, RECT{0, 0, 1920, 1080}));
  const RECT projector{1920, 0, 3840, 1080};
  ASSERT_TRUE(Same(monitors[1].rect, projector));
  Window x = Show(WS_POPUP, projector);
  const Atom fullScreen = XInternAtom(m_x, "_NET_WM_STATE_FULLSCREEN", False);
  EXPECT_TRUE(Await([&] {
    std::vector<long> states = Property(x, XInternAtom(m_x, "_NET_WM_STATE", False));
    return std::find(states.begin(), states.end(), static_cast<long>(fullScreen)) != states.end();
  }));
  EXPECT_TRUE(Await([&] { return Same(OnScreen(x), projector); }));
  RECT rect{};
  GetWindowRect(m_window, &rect);
  EXPECT_TRUE(Same(rect, projector));
}

// The window manager drops a window's states when it is hidden: a show's drawing panel that went away while the
// teacher was at the desktop came back in the plain layer, under the show the next question lifted.
TEST_F(WindowManagerTest, AFullScreenWindowHiddenAndShownAgainIsFullScreenAgain) {
  const Window x = Show(WS_POPUP, RECT{0, 0, 1920, 1080});
  const Atom netState = XInternAtom(m_x, "_NET_WM_STATE", False);
  const auto fullScreen = static_cast<long>(XInternAtom(m_x, "_NET_WM_STATE_FULLSCREEN", False));
  const auto isFullScreen = [&] {
    const std::vector<long> states = Property(x, netState);
    return std::find(states.begin(), states.end(), fullScreen) != states.end();
  };
  ASSERT_TRUE(Await(isFullScreen));
  ShowWindow(m_window, SW_HIDE);
  ASSERT_TRUE(Await([&] { return !Viewable(x) && WindowState(x) == WithdrawnState; }));
  ShowWindow(m_window, SW_SHOW);
  ASSERT_TRUE(Await([&] { return Viewable(x) && WindowState(x) == NormalState; }));
  EXPECT_TRUE(Await(isFullScreen)) << "shown again in the plain layer";

  // Shown again over the monitor and then made small, as a notice laid out before its size is known: the window
  // manager that takes it out of full screen puts back the place it had before, which must not undo the new size.
  ShowWindow(m_window, SW_HIDE);
  ASSERT_TRUE(Await([&] { return !Viewable(x) && WindowState(x) == WithdrawnState; }));
  ShowWindow(m_window, SW_SHOW);
  ASSERT_TRUE(Await([&] { return Viewable(x) && isFullScreen(); }));
  const RECT small{400, 300, 800, 500};
  MoveWindow(m_window, small.left, small.top, small.right - small.left, small.bottom - small.top, TRUE);
  XWindowAttributes seen{};
  EXPECT_TRUE(Await([&] {
    return !isFullScreen() && XGetWindowAttributes(m_x, x, &seen) && seen.width == 400 && seen.height == 200;
  })) << "the notice is " << seen.width << "x" << seen.height << (isFullScreen() ? ", full screen" : "");
}

// Made over the teacher's monitor and moved to the projector, as the show's drawing panel is: hidden while she is
// at the desktop and shown again, it comes back over the projector, not where the window manager first had it.
TEST_F(WindowManagerTest, AFullScreenWindowMovedToTheProjectorComesBackThereWhenShownAgain) {
  const RECT projector{1920, 0, 3840, 1080};
  const Window x = Show(WS_POPUP, RECT{0, 0, 1920, 1080});
  ASSERT_TRUE(Await([&] { return Same(OnScreen(x), RECT{0, 0, 1920, 1080}); }));
  MoveWindow(m_window, projector.left, projector.top, 1920, 1080, TRUE);
  ASSERT_TRUE(Await([&] { return Same(OnScreen(x), projector); })) << "the window never went to the projector";
  for (int round = 1; round <= 2; ++round) {
    ShowWindow(m_window, SW_HIDE);
    ASSERT_TRUE(Await([&] { return !Viewable(x) && WindowState(x) == WithdrawnState; }));
    ShowWindow(m_window, SW_SHOW);
    ASSERT_TRUE(Await([&] { return Viewable(x); }));
    RECT seen = OnScreen(x);
    EXPECT_TRUE(Await([&] { return Same(seen = OnScreen(x), projector); }))
        << "shown again " << round << "x at " << seen.left << "," << seen.top;
  }
}

// The office's slide show on the projector, in the window manager's frame: the
// calls that place our windows by it find it there, not on the first monitor.
TEST_F(WindowManagerTest, TheOfficesShowWindowOnTheSecondMonitorIsOnThatMonitor) {
  const RECT projector{1920, 0, 3840, 1080};
  const Window show = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), projector.left, projector.top, 1920, 1080, 0, 0,
                                          0x000000);
  char name[] = "soffice";
  char windowClass[] = "libreoffice-impress";
  XClassHint hint{name, windowClass};
  XSetClassHint(m_x, show, &hint);
  XSizeHints size{};
  size.flags = USPosition | USSize;
  size.x = projector.left;
  size.width = 1920;
  size.height = 1080;
  XSetWMNormalHints(m_x, show, &size);
  AskFullScreen(show);
  XMapWindow(m_x, show);
  XFlush(m_x);
  ASSERT_TRUE(Await([&] { return Viewable(show) && Same(OnScreen(show), projector); }))
      << "the window manager did not show it over the projector";
  const HWND handle = OfficeWindowHandle(static_cast<int64_t>(show));
  EXPECT_TRUE(Await([&] { return FindOfficeShowWindow() == handle; }));
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(handle, &rect));
  EXPECT_TRUE(Same(rect, projector));
  ASSERT_TRUE(GetClientRect(handle, &rect));
  EXPECT_TRUE(Same(rect, RECT{0, 0, 1920, 1080}));
  MONITORINFO info{};
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &info));
  EXPECT_TRUE(Same(info.rcMonitor, projector));
  XDestroyWindow(m_x, show);
  XFlush(m_x);
}

// Another program's slide show holds the keyboard over the whole teacher's
// monitor; a window of the layer made the foreground window (a question the
// teacher must answer) comes over it and takes the keys.
TEST_F(WindowManagerTest, TheForegroundWindowComesOverAnotherProgramsFullScreenShowWithTheKeyboard) {
  const Window show = MapFullScreenShow();
  ASSERT_TRUE(Await([&] { return Viewable(show); }));
  // The window manager gives the keyboard in its own time, a new window's included; the show may seem to hold it
  // already while a hand-over to the new window is still to come, so the wait begins once the window manager has
  // served everything asked before it.
  const auto takeTheKeyboard = [&] {
    AskWindowManager(show, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    return WindowManagerAnswers() && Await([&] { return HasKeyboard(show) && ScreenPixel(800, 500) == 0; });
  };
  ASSERT_TRUE(takeTheKeyboard());

  Window x = Show(WS_POPUP, RECT{600, 400, 1000, 700});
  // However the window manager placed the new window, the show takes the keyboard back.
  ASSERT_TRUE(takeTheKeyboard());
  SetForegroundWindow(m_window);
  EXPECT_TRUE(AwaitKeyboard(x)) << "the window does not have the keyboard";
  EXPECT_TRUE(Await([&] { return ScreenPixel(800, 550) == 0x2080C0; })) << "the show still covers the window";
  XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_Return), True, 0);
  XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_Return), False, 0);
  XFlush(m_x);
  EXPECT_TRUE(Await([&] { return !m_seen.keysDown.empty(); }));
  EXPECT_EQ(m_seen.keysDown, std::vector<WPARAM>{0x0D});
  XDestroyWindow(m_x, show);
  XFlush(m_x);
}

// A top-most tool window (the tool bar over a slide show) comes over another program's full-screen show, which
// keeps the keyboard, and goes back over it when raised after the show came to the front again.
TEST_F(WindowManagerTest, ATopMostToolWindowStaysOverAnotherProgramsFullScreenShowThatKeepsTheKeyboard) {
  const Window show = MapFullScreenShow();
  ASSERT_TRUE(Await([&] { return Viewable(show); }));
  const auto showHasTheKeyboard = [&] { return HasKeyboard(show); };
  AskWindowManager(show, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
  ASSERT_TRUE(Await([&] { return showHasTheKeyboard() && ScreenPixel(800, 550) == 0; }));

  m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaManaged", L"", WS_POPUP, 600, 400, 400, 300,
                            nullptr, nullptr, nullptr, nullptr);
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(Await([&] { return ScreenPixel(800, 550) == 0x2080C0; })) << "the show covers the tool window";
  AskWindowManager(show, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
  XRaiseWindow(m_x, show);
  XFlush(m_x);
  SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(Await([&] { return ScreenPixel(800, 550) == 0x2080C0; })) << "raised, it stayed under the show";
  EXPECT_TRUE(showHasTheKeyboard()) << "the tool window took the keyboard from the show";
  XDestroyWindow(m_x, show);
  XFlush(m_x);
}

// A dialog over the office's full-screen show names the show as its owner: the window manager hears that it is the
// show's (WM_TRANSIENT_FOR), and keeps it over the show when the show comes to the front again. Shown as an active
// window, it takes the keyboard from the show, as a picture a phone sends does so that Escape puts it away.
TEST_F(WindowManagerTest, AWindowOwnedByTheOfficesFullScreenShowIsTransientForItStaysOverItAndTakesTheKeyboard) {
  const Window show = MapFullScreenShow();
  ASSERT_TRUE(Await([&] { return Viewable(show); }));
  AskWindowManager(show, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
  ASSERT_TRUE(Await([&] { return ScreenPixel(800, 550) == 0; }));
  // The keyboard is with another window of the program's, as with the frame after the phone's QR code went.
  const HWND frame = CreateWindowEx(WS_EX_TOPMOST, L"OrvaManaged", L"", WS_POPUP, 1500, 100, 300, 200, nullptr, nullptr,
                                    nullptr, nullptr);
  ShowWindow(frame, SW_SHOW);
  SetForegroundWindow(frame);
  ASSERT_TRUE(AwaitKeyboard(static_cast<Window>(orva::win::NativeWindowOf(frame))));

  m_window = CreateWindowEx(0, L"OrvaManaged", L"", WS_POPUP, 600, 400, 400, 300,
                            OfficeWindowHandle(static_cast<int64_t>(show)), nullptr, nullptr, nullptr);
  ASSERT_NE(m_window, nullptr);
  const auto x = static_cast<Window>(orva::win::NativeWindowOf(m_window));
  ShowWindow(m_window, SW_SHOWNORMAL);
  ASSERT_TRUE(Await([&] { return Viewable(x); }));
  Window transientFor = None;
  EXPECT_TRUE(XGetTransientForHint(m_x, x, &transientFor));
  EXPECT_EQ(transientFor, show) << "the window manager is not told whose the window is";
  EXPECT_TRUE(Await([&] { return ScreenPixel(800, 550) == 0x2080C0; })) << "the show covers its dialog";
  EXPECT_TRUE(AwaitKeyboard(x)) << "the dialog over the show has no keyboard";
  DestroyWindow(frame);

  AskWindowManager(show, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
  XRaiseWindow(m_x, show);
  XFlush(m_x);
  // The window manager has served those requests once a window shown after them is on the screen.
  const HWND later = CreateWindowEx(0, L"OrvaManaged", L"", WS_POPUP, 1200, 100, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
  ShowWindow(later, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(Await([&] { return Viewable(static_cast<Window>(orva::win::NativeWindowOf(later))); }));
  EXPECT_TRUE(Await([&] { return ScreenPixel(800, 550) == 0x2080C0; })) << "the show came over its dialog";
  DestroyWindow(later);
  XDestroyWindow(m_x, show);
  XFlush(m_x);
}

TEST_F(WindowManagerTest, TheNumericPadsDigitsAreKeysOfTheirOwnThatTypeTheirDigit) {
  const Window x = Show(WS_POPUP, RECT{600, 400, 1000, 700});
  SetForegroundWindow(m_window);
  ASSERT_TRUE(AwaitKeyboard(x));
  auto press = [&](KeySym sym) {
    XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, sym), True, 0);
    XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, sym), False, 0);
    XFlush(m_x);
  };
  press(XK_Num_Lock);
  press(XK_KP_7);
  press(XK_KP_0);
  press(XK_3);
  press(XK_Left);
  ASSERT_TRUE(Await([&] { return std::count(m_seen.keysDown.begin(), m_seen.keysDown.end(), 0x25) == 1; }));
  std::vector<WPARAM> keys;
  std::copy_if(m_seen.keysDown.begin(), m_seen.keysDown.end(), std::back_inserter(keys),
               [](WPARAM key) { return key != 0x90 && key != 0xFF7F; });  // the lock key itself
  EXPECT_EQ(keys, (std::vector<WPARAM>{0x67, 0x60, 0x33, 0x25}));
  EXPECT_EQ(m_seen.typed, L"703");
}

// An owned window stays over its owner, however the owner comes to the front: the teacher's picture over the
// frame that a click or the program itself brings forward.
TEST_F(WindowManagerTest, AnOwnedWindowStaysOverItsOwnerWhenTheOwnerComesToTheFront) {
  Show(WS_POPUP, RECT{200, 200, 1000, 800});
  const HWND owned = CreateWindowEx(0, L"OrvaManaged", L"", WS_POPUP, 400, 300, 400, 300, m_window, nullptr,
                                    nullptr, nullptr);
  const auto ownedX = static_cast<Window>(orva::win::NativeWindowOf(owned));
  ShowWindow(owned, SW_SHOW);
  const auto ownedOnTop = [&] { return ShowsOnTopAt(ownedX, 600, 450); };
  ASSERT_TRUE(Await([&] { return Viewable(ownedX) && ownedOnTop(); })) << "the owned window never came over its owner";
  for (const auto& [how, bringForward] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"the program", [&] { SetForegroundWindow(m_window); }},
           {"the user", [&] {
              AskWindowManager(static_cast<Window>(orva::win::NativeWindowOf(m_window)), "_NET_ACTIVE_WINDOW",
                               {2, CurrentTime, 0});
            }}}) {
    bringForward();
    // The window manager has served the request once a window shown after it is on the screen.
    const HWND later = CreateWindowEx(0, L"OrvaManaged", L"", WS_POPUP, 1200, 100, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
    ShowWindow(later, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(Await([&] { return Viewable(static_cast<Window>(orva::win::NativeWindowOf(later))); }));
    EXPECT_TRUE(ownedOnTop()) << "the owner came over its owned window when " << how << " brought it forward";
    DestroyWindow(later);
  }
  DestroyWindow(owned);
}

// A window owned by one that floats over every program's windows (the magic pen's view over its backdrop,
// which covers the show) floats with it, and over it, wherever the owner goes.
TEST_F(WindowManagerTest, AWindowOwnedByAFloatingWindowComesOverIt) {
  m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaManaged", L"", WS_POPUP, 0, 0, 1920, 1080,
                            nullptr, nullptr, nullptr, nullptr);
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(Await([&] { return Viewable(static_cast<Window>(orva::win::NativeWindowOf(m_window))); }));
  const HWND owned = CreateWindowEx(WS_EX_TOPMOST, L"OrvaManaged", L"", WS_POPUP, 600, 400, 400, 300, m_window,
                                    nullptr, nullptr, nullptr);
  const auto ownedX = static_cast<Window>(orva::win::NativeWindowOf(owned));
  ShowWindow(owned, SW_SHOWNOACTIVATE);
  const auto ownedOnTop = [&] { return ShowsOnTopAt(ownedX, 800, 550); };
  EXPECT_TRUE(Await([&] { return Viewable(ownedX) && ownedOnTop(); })) << "the owned window stayed under its owner";
  SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(Await([&] { return ownedOnTop(); })) << "the owner, raised, came over its owned window";
  DestroyWindow(owned);
}

}  // namespace
