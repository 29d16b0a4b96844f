// Another program's full-screen window (the office's slide show) hidden and
// shown again through the window calls, under a real window manager: it comes
// back full screen over its monitor, not framed anew as a plain window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/office_windows.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/window_pump.h"
#include "tests/support/x_window_geometry.h"

// Last: the X headers define short macro names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Plays the office's part with a bare X window made on the test's own connection, then hides and
// shows it through the program's window calls. The same connection creates the window and watches
// it: its map state, its place on the screen and its _NET_WM_STATE property. The window manager
// acts in its own time, so each step is awaited here, for up to 30 seconds, before the next one
// starts.
bool Await(const std::function<bool()>& done) { return orva::test::PumpMessagesUntil(done, 30000); }

class OfficeShowWindowTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(orva::test::WindowManagerAnswers(m_x));
  }
  // Closing the connection also destroys the windows made on it, so a show left behind by a failed
  // assertion goes too.
  void TearDown() override {
    if (m_x) XCloseDisplay(m_x);
    ProgramFolderTest::TearDown();
  }

  // The office's show: a window of its class that asks to be full screen as it first shows.
  Window MapFullScreenShow(const RECT& monitor) {
    // The right and bottom edges are exclusive: the second monitor, 1920 to 3840, gives a window
    // 1920 wide at x 1920.
    const Window show = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), monitor.left, monitor.top,
                                            monitor.right - monitor.left, monitor.bottom - monitor.top, 0, 0, 0xFFFFFF);
    char name[] = "soffice";
    char windowClass[] = "libreoffice-impress";
    XClassHint hint{name, windowClass};
    XSetClassHint(m_x, show, &hint);
    XSizeHints size{};
    // These flags mark place and size as the user's choice, which window managers normally honour
    // instead of placing the window themselves.
    size.flags = USPosition | USSize;
    size.x = monitor.left;
    size.y = monitor.top;
    size.width = monitor.right - monitor.left;
    size.height = monitor.bottom - monitor.top;
    XSetWMNormalHints(m_x, show, &size);
    Atom fullScreen = FullScreenAtom();
    // Written before the window is mapped, because a window manager reads the initial state at
    // that moment; a mapped window has to ask through a message to the root. Xlib takes items of
    // format 32 as longs, which is what an Atom is.
    XChangeProperty(m_x, show, XInternAtom(m_x, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&fullScreen), 1);
    XMapWindow(m_x, show);
    XFlush(m_x);
    return show;
  }
  Atom FullScreenAtom() { return XInternAtom(m_x, "_NET_WM_STATE_FULLSCREEN", False); }
  bool FullScreen(Window x) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // A missing property still returns Success, so data is checked as well. The states come as a
    // list in no fixed order, hence the search.
    if (XGetWindowProperty(m_x, x, XInternAtom(m_x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format,
                           &count, &left, &data) == Success &&
        data) {
      const auto* atoms = reinterpret_cast<const Atom*>(data);
      found = std::find(atoms, atoms + count, FullScreenAtom()) != atoms + count;
    }
    if (data) XFree(data);
    return found;
  }
  bool Viewable(Window x) { return orva::test::XWindowViewable(m_x, x); }
  RECT OnScreen(Window x) { return orva::test::XWindowOnScreen(m_x, x); }
  static bool Same(const RECT& a, const RECT& b) { return orva::test::SameRect(a, b); }

  Display* m_x = nullptr;
};

TEST_F(OfficeShowWindowTest, AFullScreenShowHiddenAndShownAgainIsFullScreenOverItsMonitorAgain) {
  // Both monitors: the teacher's and the projector (tests/support/window_manager_display.sh).
  for (const RECT monitor : {RECT{0, 0, 1920, 1080}, RECT{1920, 0, 3840, 1080}}) {
    const Window show = MapFullScreenShow(monitor);
    // The property alone proves nothing here, since MapFullScreenShow wrote it itself; the place
    // and the map state show that the window manager acted.
    ASSERT_TRUE(Await([&] { return Viewable(show) && FullScreen(show) && Same(OnScreen(show), monitor); }))
        << "the window manager did not show it full screen: " << OnScreen(show).left << "," << OnScreen(show).top
        << " " << OnScreen(show).right - OnScreen(show).left << "x" << OnScreen(show).bottom - OnScreen(show).top
        << (FullScreen(show) ? ", full screen" : ", not full screen") << (Viewable(show) ? "" : ", not viewable");
    const HWND handle = OfficeWindowHandle(static_cast<int64_t>(show));
    ShowWindow(handle, SW_HIDE);
    // Without this wait the check after SW_SHOW could pass on the window as it stood before it was
    // hidden.
    ASSERT_TRUE(Await([&] { return !Viewable(show); }));
    ShowWindow(handle, SW_SHOW);
    // By convention a window manager removes _NET_WM_STATE from a withdrawn window, so full screen
    // has to be asked for anew on showing.
    EXPECT_TRUE(Await([&] { return Viewable(show) && FullScreen(show) && Same(OnScreen(show), monitor); }))
        << "shown again it stands at " << OnScreen(show).left << "," << OnScreen(show).top << " "
        << OnScreen(show).right - OnScreen(show).left << "x" << OnScreen(show).bottom - OnScreen(show).top
        << (FullScreen(show) ? ", full screen" : ", not full screen");
    // Gone before the next monitor's turn, so one show stands at a time.
    XDestroyWindow(m_x, show);
    XFlush(m_x);
  }
}

}  // namespace
