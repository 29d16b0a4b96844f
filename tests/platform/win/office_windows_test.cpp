// Office windows as handles, on an X server of the test's own: raw X windows
// made here stand in for the office's (another program's windows), and the
// ordinary window calls answer for them.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/office_windows.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/private_x_server.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/x_window_tree.h"

extern char** environ;

namespace {

using orva::test::CPrivateServer;

// Gives each test a connection to the private X server and destroys the windows made through
// MakeWindow afterwards, so that a test searching the whole screen does not find those of the one
// before.
class OfficeWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests may use X() without checking
    // it.
    if (X() == nullptr) GTEST_SKIP() << "no Xvfb to run an X server of the test's own";
  }
  void TearDown() override {
    // TearDown runs after a skip too; the list is then empty, so X() is not used while it is null.
    for (Window window : m_windows) XDestroyWindow(X(), window);
    if (X() != nullptr) XSync(X(), False);
  }
  Display* X() { return CPrivateServer::Instance().display(); }

  // A top-level window of the "office" (by its class), mapped when asked.
  Window MakeWindow(int x, int y, int width, int height, bool map, const char* className = "libreoffice-impress") {
    Window window = XCreateSimpleWindow(X(), DefaultRootWindow(X()), x, y, width, height, 0, 0, 0);
    // The structure wants non-const pointers, though setting the hint only reads them.
    XClassHint hint{const_cast<char*>(className), const_cast<char*>(className)};
    XSetClassHint(X(), window, &hint);
    // The server reports key events only to clients that asked for them, and WaitForKey relies on
    // this.
    XSelectInput(X(), window, KeyPressMask | KeyReleaseMask);
    if (map) XMapWindow(X(), window);
    // Waits until the server has carried out the requests, so that other connections find the
    // window with its class and state in place.
    XSync(X(), False);
    m_windows.push_back(window);
    return window;
  }
  // Polls for up to ten seconds for a key event of the given type and returns as soon as the
  // expected key comes. Events of that type for other keys are taken from the queue and dropped;
  // events of other types or windows stay in it.
  bool WaitForKey(Window window, int type, KeySym expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      XEvent event;
      while (XCheckTypedWindowEvent(X(), window, type, &event)) {
        // Index 0 is the key's symbol without Shift, which is why the tests expect 'e' after
        // posting 'E'.
        if (XLookupKeysym(&event.xkey, 0) == expected) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  std::vector<Window> m_windows;
};

TEST(OfficeWindowHandles, AreTheirOwnKindAndCarryTheWindowId) {
  // 0 is no X window, so it maps to the null handle and not to an office handle with an empty id.
  EXPECT_EQ(OfficeWindowHandle(0), nullptr);
  const HWND handle = OfficeWindowHandle(0x2a0001f);
  EXPECT_TRUE(IsOfficeWindowHandle(handle));
  EXPECT_EQ(OfficeXWindowOf(handle), 0x2a0001fu);
  // A process id in the upper half with a small number below must not be mistaken for an office
  // window. The plain value 7 in the next check likewise carries no X window and gives 0.
  EXPECT_FALSE(IsOfficeWindowHandle(reinterpret_cast<HWND>(static_cast<uintptr_t>(getpid()) << 32 | 5)));
  EXPECT_EQ(OfficeXWindowOf(reinterpret_cast<HWND>(static_cast<uintptr_t>(7))), 0u);
}

TEST_F(OfficeWindowsTest, AnOfficeWindowAnswersTheWindowCalls) {
  const Window document = MakeWindow(10, 10, 300, 200, true);
  const Window hidden = MakeWindow(10, 10, 300, 200, false);
  const HWND handle = OfficeWindowHandle(static_cast<int64_t>(document));
  EXPECT_TRUE(IsWindow(handle));
  EXPECT_TRUE(IsWindowVisible(handle));
  // An unmapped window exists but is not visible, so the two calls must differ here.
  EXPECT_TRUE(IsWindow(OfficeWindowHandle(static_cast<int64_t>(hidden))));
  EXPECT_FALSE(IsWindowVisible(OfficeWindowHandle(static_cast<int64_t>(hidden))));
  EXPECT_EQ(GetLastActivePopup(handle), handle) << "no dialog over it";

  ASSERT_TRUE(SetForegroundWindow(handle));
  Window focus = 0;
  int revert = 0;
  // The focus is read from the server itself, so a call that only reported success would fail
  // here.
  XGetInputFocus(X(), &focus, &revert);
  EXPECT_EQ(focus, document);

  XDestroyWindow(X(), document);
  XSync(X(), False);
  // The same handle changes its answers once the window is gone, so they have to come from the
  // server and not from what was true when the handle was made.
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(IsWindowVisible(handle));
  EXPECT_FALSE(SetForegroundWindow(handle));
}

// A tool over the office's show names the show as its owner; the office's window cannot own ours, so the tool
// stands on its own above every ordinary window, as an owned window stays above its owner.
TEST_F(OfficeWindowsTest, AWindowOwnedByAnOfficeWindowStandsOnItsOwnAboveTheOrdinaryWindows) {
  const Window show = MakeWindow(0, 0, 1024, 768, true);
  const HWND owner = OfficeWindowHandle(static_cast<int64_t>(show));
  orva::test::WindowHandler quiet = [](HWND, UINT, WPARAM, LPARAM) { return std::nullopt; };
  const HWND tool = orva::test::CreateScriptedWindow(&quiet, L"OrvaOverTheShow", L"", WS_POPUP, owner);
  ASSERT_NE(tool, nullptr);
  // An owner was passed, yet none is recorded; the topmost style checked next takes its place.
  EXPECT_EQ(GetWindow(tool, GW_OWNER), nullptr);
  EXPECT_NE(GetWindowLong(tool, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  DestroyWindow(tool);

  XDestroyWindow(X(), show);
  XSync(X(), False);
  // The handle still has the form of an office handle, so creation has to check that the window
  // behind it exists.
  EXPECT_EQ(orva::test::CreateScriptedWindow(&quiet, L"OrvaOverTheShow", L"", WS_POPUP, owner), nullptr)
      << "a gone office window owns nothing";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(OfficeWindowsTest, AMappedDialogTransientForTheWindowIsItsLastActivePopup) {
  const Window document = MakeWindow(10, 10, 300, 200, true);
  const Window dialog = MakeWindow(50, 50, 100, 80, false);
  // This hint is how an X dialog names the window it belongs to; until it is also mapped, the
  // document remains its own last popup.
  XSetTransientForHint(X(), dialog, document);
  XSync(X(), False);
  const HWND handle = OfficeWindowHandle(static_cast<int64_t>(document));
  EXPECT_EQ(GetLastActivePopup(handle), handle) << "an unmapped dialog is not over it";
  XMapWindow(X(), dialog);
  XSync(X(), False);
  EXPECT_EQ(GetLastActivePopup(handle), OfficeWindowHandle(static_cast<int64_t>(dialog)));
}

TEST_F(OfficeWindowsTest, PostedKeysArePressedAndReleasedInTheWindow) {
  const Window show = MakeWindow(0, 0, 400, 300, true);
  const HWND handle = OfficeWindowHandle(static_cast<int64_t>(show));
  // Press and release are posted and awaited one by one, so a press that brought its own release
  // could not hide a release that never arrives.
  ASSERT_TRUE(PostMessage(handle, WM_KEYDOWN, 'E', 0x1000045));
  EXPECT_TRUE(WaitForKey(show, KeyPress, 'e'));
  ASSERT_TRUE(PostMessage(handle, WM_KEYUP, 'E', 0x1010045));
  EXPECT_TRUE(WaitForKey(show, KeyRelease, 'e'));
  EXPECT_FALSE(PostMessage(handle, WM_CLOSE, 0, 0)) << "only keys reach another program's window";
}

// The teacher's own press of a show key reaches our windows first and is passed on while she still holds the key:
// the office takes a press of a key the keyboard holds for that key's repeat, on which its show steps nothing.
TEST_F(OfficeWindowsTest, AKeyPostedWhileTheKeyboardStillHoldsItIsPressedInTheWindowOnlyOnceItIsLetGo) {
  const Window show = MakeWindow(0, 0, 400, 300, true);
  const HWND handle = OfficeWindowHandle(static_cast<int64_t>(show));
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(X(), True, &detectable);  // a repeat then comes as a press with no release before it
  ASSERT_TRUE(detectable);
  const KeyCode right = XKeysymToKeycode(X(), XK_Right);
  // XTest makes the server itself count the key as held, as a real press would; an event merely
  // sent to a window would not change the keyboard's state.
  XTestFakeKeyEvent(X(), right, True, CurrentTime);
  XSync(X(), False);
  // The release must come from another thread, as PostMessage below is expected to wait for it.
  // The thread opens its own connection, so it does not send requests over the one this thread
  // uses; closing it sends out the release.
  std::thread teacher([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Display* own = XOpenDisplay(DisplayString(X()));
    XTestFakeKeyEvent(own, right, False, CurrentTime);
    XCloseDisplay(own);
  });
  // The key-up is posted only if the key-down was accepted. The result is kept and checked after
  // the join, because an ASSERT that left the test with the thread still joinable would end the
  // whole program.
  const bool pressed = PostMessage(handle, WM_KEYDOWN, VK_RIGHT, 0) && PostMessage(handle, WM_KEYUP, VK_RIGHT, 0);
  teacher.join();
  ASSERT_TRUE(pressed);
  std::vector<int> seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Stops at the third event or after two seconds, so a missing event shows as a short list and
  // not as a hang.
  while (std::chrono::steady_clock::now() < deadline && seen.size() < 3) {
    XEvent event;
    if (XCheckWindowEvent(X(), show, KeyPressMask | KeyReleaseMask, &event)) {
      if (XLookupKeysym(&event.xkey, 0) == XK_Right) seen.push_back(event.type);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{KeyRelease, KeyPress, KeyRelease}))
      << "the teacher's release first, then the posted key pressed afresh and let go";
}

// A step asked of the office from another thread waits until its loop wakes; a posted WM_NULL is what wakes it.
TEST_F(OfficeWindowsTest, APostedNullReachesTheProgramThatMadeTheWindowAsAMessageOfItsOwn) {
  const Window show = MakeWindow(0, 0, 400, 300, true);
  ASSERT_TRUE(PostMessage(OfficeWindowHandle(static_cast<int64_t>(show)), WM_NULL, 0, 0));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  XEvent event{};
  bool woken = false;
  while (!woken && std::chrono::steady_clock::now() < deadline) {
    // No event mask selects client messages. One can arrive here because this connection made the
    // window, which puts it in the office's place.
    woken = XCheckTypedWindowEvent(X(), show, ClientMessage, &event);
    if (!woken) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(woken) << "the window's program was not woken";
  char* type = XGetAtomName(X(), event.xclient.message_type);
  EXPECT_STREQ(type, "_ORVASHOW_WAKE") << "a message no other program takes for one of its own";
  // The name was allocated by Xlib and has to be given back to it.
  XFree(type);

  // Made directly and not through MakeWindow, so that TearDown does not destroy it a second time.
  const Window gone = XCreateSimpleWindow(X(), DefaultRootWindow(X()), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(X(), gone);
  XSync(X(), False);
  EXPECT_FALSE(PostMessage(OfficeWindowHandle(static_cast<int64_t>(gone)), WM_NULL, 0, 0));
}

TEST_F(OfficeWindowsTest, TheShowWindowIsTheOfficeWindowCoveringTheScreen) {
  EXPECT_EQ(FindOfficeShowWindow(), nullptr);
  const int width = DisplayWidth(X(), DefaultScreen(X()));
  const int height = DisplayHeight(X(), DefaultScreen(X()));
  // Each of these two windows meets one condition only: the first covers the screen but has
  // another class, the second has the office's class but half the width.
  MakeWindow(0, 0, width, height, true, "OtherProgram");
  MakeWindow(0, 0, width / 2, height, true);
  EXPECT_EQ(FindOfficeShowWindow(), nullptr) << "neither a foreign full-screen window nor a smaller office one";
  // A program's maximised frame that embeds the office's view of the document, the frame in front.
  const Window frame = MakeWindow(0, 0, width, height, false, "Orvashow");
  // The view has both the class and the size of a show, but its parent names a class of its own,
  // and that must rule it out.
  const Window view = XCreateSimpleWindow(X(), frame, 0, 0, width, height, 0, 0, 0);
  XClassHint office{const_cast<char*>("libreoffice-impress"), const_cast<char*>("libreoffice-impress")};
  XSetClassHint(X(), view, &office);
  // The view is mapped first and the frame last, so both come into sight together.
  XMapWindow(X(), view);
  XMapWindow(X(), frame);
  XSync(X(), False);
  EXPECT_EQ(FindOfficeShowWindow(), nullptr) << "an office view embedded in another program's window";
  // Made while all the others are still there, so the search must pick it out from among them.
  const Window show = MakeWindow(0, 0, width, height, true);
  EXPECT_EQ(FindOfficeShowWindow(), OfficeWindowHandle(static_cast<int64_t>(show)));
}

// A window manager's frame names no class; the show is the office's window it holds.
TEST_F(OfficeWindowsTest, TheShowWindowIsFoundInsideTheWindowManagersFrame) {
  const int width = DisplayWidth(X(), DefaultScreen(X()));
  const int height = DisplayHeight(X(), DefaultScreen(X()));
  // No class is set on this frame, which is what sets it apart from the embedding program's frame
  // in the test before: here the search must look inside.
  const Window frame = XCreateSimpleWindow(X(), DefaultRootWindow(X()), 0, 0, width, height, 0, 0, 0);
  const Window show = MakeWindow(0, 0, width, height, true);
  XReparentWindow(X(), show, frame, 0, 0);
  XMapWindow(X(), frame);
  XSync(X(), False);
  EXPECT_EQ(FindOfficeShowWindow(), OfficeWindowHandle(static_cast<int64_t>(show)));
  // Destroying a window destroys its children, so the show is moved back to the root first and
  // stays valid for TearDown.
  XReparentWindow(X(), show, DefaultRootWindow(X()), 0, 0);
  XDestroyWindow(X(), frame);
  XSync(X(), False);
}

// One of our windows on the server, with a 30-pixel caption and 4-pixel borders
// drawn by itself, so its client area starts away from its X window's corner.
class OfficeWindowInOursTest : public OfficeWindowsTest {
 protected:
  void SetUp() override {
    OfficeWindowsTest::SetUp();
    // The skip leaves only the base SetUp, so it has to be asked about here before any window is
    // made.
    if (IsSkipped()) return;
    // On another display the frame would have no X window to serve as a parent, and the tests
    // below would have nothing to check.
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_handler = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
      return orva::test::FramedCalcSize(message, wParam, lParam);
    };
    // The window is given a pointer to the handler, which therefore is a member and outlives the
    // window.
    m_frame = orva::test::CreateScriptedWindow(&m_handler, L"OrvaOfficeParent", L"", WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(MoveWindow(m_frame, 40, 50, 800, 600, TRUE));
    m_frameX = orva::win::NativeWindowOf(m_frame);
    ASSERT_NE(m_frameX, 0u);
  }
  void TearDown() override {
    // The office windows go first: one may still be an X child of the frame and would be destroyed
    // along with it.
    OfficeWindowsTest::TearDown();
    if (m_frame) DestroyWindow(m_frame);
    // A choice keeps the display before it until the next one: the second ends the
    // X display's connections before the test's own server goes away at exit.
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  Window XParentOf(Window window) { return orva::test::XParentOf(X(), window); }
  orva::test::WindowHandler m_handler;
  HWND m_frame = nullptr;
  Window m_frameX = 0;
};

TEST_F(OfficeWindowInOursTest, ItBecomesAnXChildPlacedShownAndStyledThroughTheWindowCalls) {
  const Window document = MakeWindow(10, 10, 300, 200, true);
  const HWND handle = OfficeWindowHandle(static_cast<int64_t>(document));
  constexpr LONG kChildStyle = static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_SYSMENU);
  SetWindowLong(handle, GWL_STYLE, kChildStyle);
  // An X window has no such style of its own, so the value set must be kept for the handle and
  // read back unchanged.
  EXPECT_EQ(GetWindowLong(handle, GWL_STYLE), kChildStyle);

  // A null answer from SetParent can mean failure or that there was no parent before. A stale
  // error is put in place first, so that success afterwards proves the call cleared it.
  SetLastError(ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SetParent(handle, m_frame), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "the desktop was its parent";
  EXPECT_EQ(GetParent(handle), m_frame);
  EXPECT_EQ(XParentOf(document), m_frameX);

  ASSERT_TRUE(MoveWindow(handle, 5, -3, 400, 300, TRUE));
  XWindowAttributes placed;
  // X gives the position relative to the parent's X window, which begins at the frame's outer
  // corner. The client position (5, -3) must therefore be shifted by the border and the caption,
  // to (9, 27).
  ASSERT_TRUE(XGetWindowAttributes(X(), document, &placed));
  EXPECT_EQ(placed.x, 5 + 4) << "in the client area, right of the left border";
  EXPECT_EQ(placed.y, -3 + 30) << "in the client area, under the caption";
  EXPECT_EQ(placed.width, 400);
  EXPECT_EQ(placed.height, 300);

  // The answer is whether the window was visible before the call: true here, false for the SW_SHOW
  // below.
  EXPECT_TRUE(ShowWindow(handle, SW_HIDE)) << "it was visible";
  EXPECT_FALSE(IsWindowVisible(handle));
  // Hiding also clears WS_VISIBLE in the stored style, so the style and the mapped state agree
  // whichever of the two calls changed them.
  EXPECT_EQ(GetWindowLong(handle, GWL_STYLE), static_cast<LONG>(WS_CHILD | WS_SYSMENU));
  EXPECT_FALSE(ShowWindow(handle, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(handle));
  SetWindowLong(handle, GWL_STYLE, static_cast<LONG>(WS_CHILD));
  EXPECT_FALSE(IsWindowVisible(handle)) << "the style's visible bit unmaps it";
  SetWindowLong(handle, GWL_STYLE, kChildStyle);
  EXPECT_TRUE(IsWindowVisible(handle));

  // The answer is the parent before the call, and a null parent puts the window back under the
  // root.
  EXPECT_EQ(SetParent(handle, nullptr), m_frame);
  EXPECT_EQ(XParentOf(document), DefaultRootWindow(X()));
  EXPECT_EQ(GetParent(handle), nullptr);
}

TEST_F(OfficeWindowInOursTest, AMissingWindowOrAParentWithoutAnXWindowIsRefused) {
  const Window document = MakeWindow(10, 10, 300, 200, true);
  const HWND handle = OfficeWindowHandle(static_cast<int64_t>(document));
  orva::test::WindowHandler quiet = [](HWND, UINT, WPARAM, LPARAM) { return std::nullopt; };
  // A message-only window has no X window that could hold the document.
  const HWND messageOnly = orva::test::CreateScriptedWindow(&quiet, L"OrvaOfficeQuiet", L"", 0, HWND_MESSAGE);
  EXPECT_EQ(SetParent(handle, messageOnly), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The refused call must leave the document where it was.
  EXPECT_EQ(XParentOf(document), DefaultRootWindow(X()));
  DestroyWindow(messageOnly);

  XDestroyWindow(X(), document);
  XSync(X(), False);
  EXPECT_EQ(SetParent(handle, m_frame), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(MoveWindow(handle, 0, 0, 10, 10, TRUE));
  EXPECT_FALSE(ShowWindow(handle, SW_SHOW));
  // With the window gone the style reads 0.
  EXPECT_EQ(GetWindowLong(handle, GWL_STYLE), 0);
}

}  // namespace
