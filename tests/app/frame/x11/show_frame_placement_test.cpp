// The frame under a real window manager around a slide show: the show's tool
// bar makes it give way on the show's monitor, and when the show ends the frame
// stands where and as it stood before, maximised or in its own place, at the
// first show after start-up as at every later one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/services/frame_services.h"
#include "classroom/desktop/desktop_instrument_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "platform/dui/window_backend.h"
#include "platform/win/display.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/sink/ppt_event_handler.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/x_window_geometry.h"

// Last: the X headers define short macro names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orva::test {
namespace {

constexpr int kShownSlides = 3;
// The teacher's monitor, left of the projector (tests/support/window_manager_display.sh).
constexpr RECT kTeachersMonitor{0, 0, 1920, 1080};

bool Await(const std::function<bool()>& done) { return PumpMessagesUntil(done, 30000); }

bool Same(const RECT& a, const RECT& b) { return orva::test::SameRect(a, b); }

class ShowFramePlacementTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(WindowManagerAnswers(m_x));
    ASSERT_TRUE(UseShippedResources());
    InstallScreenTools();
    m_frame = MakeFrame();
    ASSERT_NE(m_frame, nullptr);
  }
  void TearDown() override {
    ScreenInstrumentUISlot::Get().CloseInstrument();
    PumpWindowMessages();
    UninstallScreenTools();
    g_hSlideShowWnd = nullptr;
    if (m_show) DestroyWindow(m_show);
    FrameTest::TearDown();
    if (m_x) XCloseDisplay(m_x);
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::OffScreen);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }

  // The host's full-screen show window on that monitor, as the host reports it.
  void ShowOn(const RECT& monitor) {
    RegisterTestWindowClass();
    m_show = CreateWindowEx(0, L"OrvaTestShow", L"", WS_POPUP | WS_VISIBLE, monitor.left, monitor.top,
                            monitor.right - monitor.left, monitor.bottom - monitor.top, nullptr, nullptr, nullptr,
                            nullptr);
    g_hSlideShowWnd = m_show;
  }
  // The class of the show window and of the other plain windows the tests make.
  static void RegisterTestWindowClass() {
    WNDCLASSEX showClass;
    showClass.lpfnWndProc = DefWindowProc;
    showClass.lpszClassName = L"OrvaTestShow";
    RegisterClassEx(&showClass);
  }
  // What the host tells the frame as a show begins and ends. A show ends after the window manager has put the
  // frame away: a teacher's show lasts longer than that takes.
  void ShowBegins() {
    ::SendMessage(frameWindow, WM_COMMAND, kShowBeganCommand, kShownSlides);
    ASSERT_TRUE(Await([&] { return ::IsIconic(frameWindow) && WindowState() == IconicState; }))
        << "the bar did not make the frame give way";
  }
  void ShowEnds() { ::SendMessage(frameWindow, WM_COMMAND, kShowEndedCommand, 0); }

  // Where the window manager shows the frame's X window, and whether it keeps it maximised.
  RECT OnScreen() {
    return orva::test::XWindowOnScreen(m_x, static_cast<Window>(orva::win::NativeWindowOf(frameWindow)));
  }
  // The ICCCM state the window manager keeps on the frame's X window.
  long WindowState() {
    const auto x = static_cast<Window>(orva::win::NativeWindowOf(frameWindow));
    const Atom name = XInternAtom(m_x, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    long state = WithdrawnState;
    if (XGetWindowProperty(m_x, x, name, 0, 2, False, name, &type, &format, &count, &left, &data) == Success && data &&
        count > 0) {
      state = *reinterpret_cast<const long*>(data);
    }
    if (data) XFree(data);
    return state;
  }
  // Whether the window manager says it shows the desktop, every window put away.
  bool ShowingTheDesktop() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    long showing = 0;
    if (XGetWindowProperty(m_x, DefaultRootWindow(m_x), XInternAtom(m_x, "_NET_SHOWING_DESKTOP", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        data && count > 0) {
      showing = *reinterpret_cast<const long*>(data);
    }
    if (data) XFree(data);
    return showing != 0;
  }
  bool ViewableMaximised() {
    const auto x = static_cast<Window>(orva::win::NativeWindowOf(frameWindow));
    if (!orva::test::XWindowViewable(m_x, x)) return false;
    const std::vector<Atom> states = NetStates(x);
    const Atom vertical = XInternAtom(m_x, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(m_x, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    return std::find(states.begin(), states.end(), vertical) != states.end() &&
           std::find(states.begin(), states.end(), horizontal) != states.end();
  }
  std::vector<Atom> NetStates(Window x) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> states;
    if (XGetWindowProperty(m_x, x, XInternAtom(m_x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format,
                           &count, &left, &data) == Success &&
        data) {
      const auto* atoms = reinterpret_cast<const Atom*>(data);
      states.assign(atoms, atoms + count);
    }
    if (data) XFree(data);
    return states;
  }
  static RECT WorkArea() {
    MONITORINFO monitor;
    GetMonitorInfo(MonitorFromRect(&kTeachersMonitor, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
  }

  Display* m_x = nullptr;
  CMainFrame* m_frame = nullptr;
  HWND m_show = nullptr;
};

TEST_F(ShowFramePlacementTest, TheFrameMaximisedAtStartUpIsMaximisedAgainAfterTheFirstShowAndEveryLaterOne) {
  m_frame->ShowWindow(SW_SHOWMAXIMIZED);  // as start-up shows it, never restored before
  ASSERT_TRUE(Await([&] { return ViewableMaximised(); }));
  ShowOn(kTeachersMonitor);
  for (int show = 1; show <= 2; ++show) {
    ASSERT_NO_FATAL_FAILURE(ShowBegins());
    ShowEnds();
    EXPECT_TRUE(Await([&] { return ViewableMaximised() && Same(OnScreen(), WorkArea()); }))
        << "after show " << show << " the frame stands at " << OnScreen().left << "," << OnScreen().top << " "
        << OnScreen().right - OnScreen().left << "x" << OnScreen().bottom - OnScreen().top << ", maximised on the display "
        << ViewableMaximised() << " zoomed " << ::IsZoomed(frameWindow) << " iconic " << ::IsIconic(frameWindow);
    EXPECT_TRUE(::IsZoomed(frameWindow)) << "show " << show;
    EXPECT_FALSE(::IsIconic(frameWindow)) << "show " << show;
  }
}

TEST_F(ShowFramePlacementTest, AFrameInItsOwnPlaceComesBackThereNotMaximised) {
  const RECT own{200, 150, 1400, 950};
  m_frame->ShowWindow(SW_SHOWNORMAL);
  m_frame->MoveWindow(own.left, own.top, own.right - own.left, own.bottom - own.top);
  ASSERT_TRUE(Await([&] { return Same(OnScreen(), own); }));
  ShowOn(kTeachersMonitor);
  ASSERT_NO_FATAL_FAILURE(ShowBegins());
  ShowEnds();
  EXPECT_TRUE(Await([&] { return !::IsIconic(frameWindow) && Same(OnScreen(), own); }));
  EXPECT_FALSE(::IsZoomed(frameWindow));
  EXPECT_FALSE(ViewableMaximised());
}

// The teacher steps out to the desktop from the show's bar, and the show ends while she is there (the last slide
// stepped on, the office closed): the frame comes back as it stood, not left put away with the desktop shown.
TEST_F(ShowFramePlacementTest, AShowEndedWhileTheDesktopIsShownGivesTheFrameBackAsItStood) {
  m_frame->ShowWindow(SW_SHOWMAXIMIZED);
  ASSERT_TRUE(Await([&] { return ViewableMaximised(); }));
  ShowOn(kTeachersMonitor);
  ASSERT_NO_FATAL_FAILURE(ShowBegins());
  CDesktopInstrumentUI::Open();
  ASSERT_NE(CDesktopInstrumentUI::Current(), nullptr) << "no desktop bar over the show";
  ASSERT_TRUE(Await([&] { return ShowingTheDesktop(); })) << "the window manager never showed the desktop";
  ShowEnds();
  EXPECT_TRUE(Await([&] { return ViewableMaximised() && Same(OnScreen(), WorkArea()); }))
      << "the frame stands at " << OnScreen().left << "," << OnScreen().top << " " << OnScreen().right - OnScreen().left
      << "x" << OnScreen().bottom - OnScreen().top << ", maximised on the display " << ViewableMaximised()
      << ", the desktop shown " << ShowingTheDesktop() << ", iconic " << ::IsIconic(frameWindow);
  EXPECT_FALSE(ShowingTheDesktop()) << "the show is over, yet every window stays put away";
  EXPECT_EQ(CDesktopInstrumentUI::Current(), nullptr) << "the desktop bar outlived the show";
}

// The show runs on the projector, the frame stays maximised on the teacher's monitor. Over the desktop she clicks a
// tool of the missing classroom plug-in: its notice, owned by the show, is activated there, and the window manager
// stops showing the desktop for that notice alone and minimises every other window. Whether she takes the way back
// before the show ends or the show ends first, the show and then the frame come back.
class ShowFramePlacementNoticeTest : public ShowFramePlacementTest {
 protected:
  void NoticeOverTheShownDesktop(const RECT& showMonitor = RECT{1920, 0, 3840, 1080}) {
    m_frame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(Await([&] { return ViewableMaximised(); }));
    ShowOn(showMonitor);
    m_showX = static_cast<Window>(orva::win::NativeWindowOf(m_show));
    ASSERT_TRUE(Await([&] { return orva::test::XWindowViewable(m_x, m_showX); }));
    ::SendMessage(frameWindow, WM_COMMAND, kShowBeganCommand, kShownSlides);
    ASSERT_NE(CScreenInstrumentUI::Current(), nullptr) << "no tool bar over the show";
    CDesktopInstrumentUI::Open();
    ASSERT_NE(CDesktopInstrumentUI::Current(), nullptr) << "no desktop bar over the show";
    ASSERT_TRUE(Await([&] { return ShowingTheDesktop() && !ViewableMaximised(); }))
        << "the window manager never showed the desktop";
    m_notice = CreateWindowEx(0, L"OrvaTestShow", L"", WS_POPUP, showMonitor.left + 700, 400, 460, 285, m_show,
                              nullptr, nullptr, nullptr);
    ::ShowWindow(m_notice, SW_SHOWNORMAL);
    ::SetForegroundWindow(m_notice);
    const auto noticeX = static_cast<Window>(orva::win::NativeWindowOf(m_notice));
    ASSERT_TRUE(Await([&] { return !ShowingTheDesktop() && orva::test::XWindowViewable(m_x, noticeX); }))
        << "the notice did not end the showing of the desktop";
  }
  void TearDown() override {
    if (m_notice) DestroyWindow(m_notice);
    ShowFramePlacementTest::TearDown();
  }
  void ExpectTheFrameBackMaximised() {
    EXPECT_TRUE(Await([&] { return ViewableMaximised() && Same(OnScreen(), WorkArea()); }))
        << "the frame stands at " << OnScreen().left << "," << OnScreen().top << " "
        << OnScreen().right - OnScreen().left << "x" << OnScreen().bottom - OnScreen().top
        << ", maximised on the display " << ViewableMaximised() << ", the desktop shown " << ShowingTheDesktop()
        << ", kept minimised by the window manager " << (WindowState() == IconicState);
    EXPECT_FALSE(ShowingTheDesktop());
  }

  Window m_showX = 0;
  HWND m_notice = nullptr;
};

TEST_F(ShowFramePlacementNoticeTest, TheWayBackBringsBackTheShowAndTheEndOfTheShowTheFrame) {
  ASSERT_NO_FATAL_FAILURE(NoticeOverTheShownDesktop());
  CDesktopInstrumentUI::Current()->SetPlayMode();
  EXPECT_TRUE(Await([&] { return orva::test::XWindowViewable(m_x, m_showX); }))
      << "back from the desktop, the show stays put away";
  ShowEnds();
  ExpectTheFrameBackMaximised();
}

TEST_F(ShowFramePlacementNoticeTest, AShowEndedBeforeTheWayBackBringsBackTheFrame) {
  ASSERT_NO_FATAL_FAILURE(NoticeOverTheShownDesktop());
  ShowEnds();
  ExpectTheFrameBackMaximised();
  EXPECT_EQ(CDesktopInstrumentUI::Current(), nullptr) << "the desktop bar outlived the show";
}

// On the show's own monitor the frame made way for the show, and a panel it owns went with it: the way back leaves
// both away until the show ends, not over the show.
TEST_F(ShowFramePlacementNoticeTest, TheWayBackLeavesTheFrameThatMadeWayAndItsPanelAwayUntilTheShowEnds) {
  RegisterTestWindowClass();
  HWND panel = CreateWindowEx(0, L"OrvaTestShow", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 500, frameWindow, nullptr,
                              nullptr, nullptr);
  const auto panelX = static_cast<Window>(orva::win::NativeWindowOf(panel));
  ASSERT_TRUE(Await([&] { return orva::test::XWindowViewable(m_x, panelX); }));
  ASSERT_NO_FATAL_FAILURE(NoticeOverTheShownDesktop(kTeachersMonitor));
  ASSERT_TRUE(::IsIconic(frameWindow));
  CDesktopInstrumentUI::Current()->SetPlayMode();
  ASSERT_TRUE(Await([&] { return orva::test::XWindowViewable(m_x, m_showX); }));
  PumpMessagesUntil([] { return false; }, 1000);
  EXPECT_EQ(WindowState(), IconicState) << "the frame came back over the show";
  EXPECT_FALSE(orva::test::XWindowViewable(m_x, panelX)) << "the frame's panel came back over the show";
  ShowEnds();
  ExpectTheFrameBackMaximised();
  DestroyWindow(panel);
}

// The projector is unplugged while the show runs on it: the frame, which stood there, comes back whole on the
// monitor that is left instead of where nobody can see it.
TEST_F(ShowFramePlacementTest, AFrameWhoseMonitorWentDuringTheShowComesBackWholeOnTheMonitorLeft) {
  const RECT projector{1920, 0, 3840, 1080};
  const RECT own{2200, 100, 3000, 700};
  m_frame->ShowWindow(SW_SHOWNORMAL);
  m_frame->MoveWindow(own.left, own.top, own.right - own.left, own.bottom - own.top);
  ASSERT_TRUE(Await([&] { return Same(OnScreen(), own); }));
  ShowOn(projector);
  ASSERT_NO_FATAL_FAILURE(ShowBegins());
  ASSERT_EQ(std::system("xrandr --delmonitor projector >/dev/null"), 0);
  ASSERT_TRUE(Await([] { return orva::win::CurrentDisplay().Monitors().size() == 1; }));
  ShowEnds();
  const RECT work = WorkArea();
  EXPECT_TRUE(Await([&] {
    const RECT now = OnScreen();
    return !::IsIconic(frameWindow) && now.left >= work.left && now.top >= work.top && now.right <= work.right &&
           now.bottom <= work.bottom && now.right - now.left == own.right - own.left &&
           now.bottom - now.top == own.bottom - own.top;
  })) << "the frame stands at " << OnScreen().left << "," << OnScreen().top << " "
      << OnScreen().right - OnScreen().left << "x" << OnScreen().bottom - OnScreen().top;
}

}  // namespace
}  // namespace orva::test
