// The tool bar over the in-memory host's slide show on an X desktop with a
// window manager: it covers the show's monitor above the show, a click on
// the slide where the bar draws nothing reaches the show, a column's handle
// opens that column, Escape ends the show when released and not when
// pressed, the desktop's task bar hides for the show and comes back, and a
// click on a step button, the pager's or a column's, steps the show once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/controls/message_ppt_stop.h"
#include "app/services/frame_services.h"
#include "app/services/host_mode_word.h"
#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "classroom/pager/pager_services.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "classroom/pager/screen_pagger_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "platform/dui/window_backend.h"
#include "platform/pptcom/object_model.h"
#include "platform/mfc/win_app.h"
#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/support/procedure_window.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/window_pump.h"
#include "tests/support/x_click.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orva::test {
namespace {

using namespace PowerPoint;

bool Await(const std::function<bool()>& done) { return PumpMessagesUntil(done, 30000); }

// Every step the bar asks of the show, as the show's messenger hears it.
struct SStepCount : routing_services::SNoCubeshowMessenger {
  void SendPreAction() override { ++previous; }
  void SendNextAction() override { ++next; }
  void SendChangePage(int page) override { pages.push_back(page); }
  int previous = 0;
  int next = 0;
  std::vector<int> pages;
};

// The click notices the bar's window sends, by control.
struct SClickCount : DuiLib::INotifyUI {
  void Notify(DuiLib::TNotifyUI& msg) override {
    if (msg.sType == L"click") ++clicks[msg.pSender];
  }
  std::map<DuiLib::CControlUI*, int> clicks;
};

class ScreenInstrumentShowTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(WindowManagerAnswers(m_x));
    PresentationHostTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    SetHostMode(0);
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    // The desktop's task bar windows, as the bar finds them by class.
    for (const wchar_t* name : {L"OrvaToolbarMain", L"Shell_TrayWnd", L"Button"}) {
      windowClass.lpszClassName = name;
      RegisterClassEx(&windowClass);
    }
    // The frame stands on the other monitor, so the bar leaves it as it is.
    const auto monitors = orva::win::CurrentDisplay().Monitors();
    const RECT aside = monitors.back().rect;
    m_main = CreateWindowEx(0, L"OrvaToolbarMain", L"Orvashow", WS_POPUP, aside.left, aside.top, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    m_tray = CreateWindowEx(0, L"Shell_TrayWnd", L"", WS_POPUP | WS_VISIBLE, 0, 1040, 400, 40, nullptr, nullptr,
                            nullptr, nullptr);
    m_start = CreateWindowEx(0, L"Button", L"", WS_POPUP | WS_VISIBLE, 0, 1040, 40, 40, nullptr, nullptr,
                             nullptr, nullptr);
    app.PutVisible(msoTrue);
    presentation = app.GetPresentations().Add();
    for (int32_t i = 1; i <= 11; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
    InstallScreenTools();
    InstallPagerServices();
    CubeshowMessengerSlot::Install(&m_steps);
  }
  void TearDown() override {
    ScreenInstrumentUISlot::Get().CloseInstrument();
    PumpWindowMessages();
    CubeshowMessengerSlot::Install(nullptr);
    ScreenPaggerUISlot::Install(nullptr);
    UninstallScreenTools();
    g_hSlideShowWnd = nullptr;
    presentation = {};
    app = {};
    host.reset();
    m_app.m_pMainWnd = nullptr;
    for (HWND window : {m_main, m_tray, m_start}) {
      if (window) DestroyWindow(window);
    }
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    PresentationHostTest::TearDown();
  }

  // The window the window manager stacks for `window`: its frame, or the window itself.
  Window StackedOf(HWND window) {
    Window at = static_cast<Window>(orva::win::NativeWindowOf(window));
    for (;;) {
      Window root = 0, parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      if (!at || !XQueryTree(m_x, at, &root, &parent, &children, &count)) return 0;
      if (children) XFree(children);
      if (parent == root) return at;
      at = parent;
    }
  }
  // True when `upper` is stacked above `lower` among the root's children.
  bool StackedAbove(HWND upper, HWND lower) {
    const Window a = StackedOf(upper);
    const Window b = StackedOf(lower);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!a || !b || !XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count)) return false;
    const auto end = children + count;
    const bool above = std::find(children, end, a) > std::find(children, end, b) && std::find(children, end, a) != end;
    XFree(children);
    return above;
  }
  bool TakeStopRequest(WPARAM& code) {
    MSG msg{};
    if (!PeekMessage(&msg, m_main, kUiCommandMessage, kUiCommandMessage, PM_REMOVE)) return false;
    code = msg.wParam;
    return true;
  }

  // The teacher clicks `control` where the bar shows it, and the click does what `done` awaits.
  void ClickUntil(DuiLib::CControlUI* control, HWND bar, const std::function<bool()>& done) {
    ASSERT_NE(control, nullptr);
    POINT centre{};
    // The bar is cut to its drawn pixels only once it presented a picture.
    ASSERT_TRUE(Await([&] {
      centre = ScreenCentreOf(control, bar);
      return control->GetWidth() > 0 && XTopmostWithin(m_x, centre, bar);
    })) << "the bar does not show " << control->GetName().GetData();
    XClickAt(m_x, centre);
    ASSERT_TRUE(Await(done)) << "a click on " << control->GetName().GetData() << " did nothing";
  }

  Display* m_x = nullptr;
  SStepCount m_steps;
  CWinApp m_app;
  HWND m_main = nullptr;
  HWND m_tray = nullptr;
  HWND m_start = nullptr;
  _Presentation presentation;
};

TEST_F(ScreenInstrumentShowTest, TheBarCoversTheShowAboveItLetsClicksThroughAndEndsTheShowOnEscapeReleased) {
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  const HWND showWindow = show.GetHWND();
  g_hSlideShowWnd = showWindow;
  SlideShowView view = show.GetView();
  ASSERT_TRUE(Await([&] { return view.GetCurrentShowPosition() == 1 && IsWindowVisible(showWindow); }));

  // The teacher's frame stands maximised on the other monitor.
  ::ShowWindow(m_main, SW_MAXIMIZE);
  ASSERT_TRUE(Await([&] { return IsZoomed(m_main) != FALSE; }));

  ScreenInstrumentUISlot::Get().ShowInstrument(11);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_NE(bar, nullptr);
  const HWND barWindow = bar->GetHWND();
  EXPECT_TRUE(IsZoomed(m_main)) << "the bar took the frame on the other monitor out of its maximised place";
  EXPECT_FALSE(IsIconic(m_main));
  EXPECT_EQ(CScreenInstrumentUI::CurrentWindow(), barWindow);
  EXPECT_TRUE(ScreenInstrumentUISlot::Get().Exists());

  RECT covered{}, shown{};
  GetWindowRect(barWindow, &covered);
  GetWindowRect(showWindow, &shown);
  const RECT monitor = orva::win::CurrentDisplay().Monitors().front().rect;
  EXPECT_EQ(covered.left, monitor.left);
  EXPECT_EQ(covered.top, monitor.top);
  EXPECT_EQ(covered.right, monitor.right);
  EXPECT_EQ(covered.bottom, monitor.bottom);
  ASSERT_TRUE(Await([&] { return StackedAbove(barWindow, showWindow); })) << "the bar is not above the show";
  EXPECT_FALSE(IsWindowVisible(m_tray)) << "the task bar shows over the show";
  EXPECT_FALSE(IsWindowVisible(m_start));

  // The middle of the slide is clear on the bar: the show takes the click and steps.
  const POINT middle{(monitor.left + monitor.right) / 2, (monitor.top + monitor.bottom) / 2};
  ASSERT_TRUE(Await([&] { return XTopmostWithin(m_x, middle, showWindow); })) << "the bar covers the slide where it draws nothing";
  XClickAt(m_x, middle);
  ASSERT_TRUE(Await([&] { return view.GetCurrentShowPosition() == 2; })) << "the click did not reach the show";

  DuiLib::CPaintManagerUI& paint = bar->GetPaintManager();
  DuiLib::CControlUI* leftHover = paint.FindControl(L"left_hover");
  ASSERT_NE(leftHover, nullptr);
  ASSERT_TRUE(Await([&] { return leftHover->GetWidth() > 0 && XTopmostWithin(m_x, ScreenCentreOf(leftHover, barWindow), barWindow); }));
  XClickAt(m_x, ScreenCentreOf(leftHover, barWindow));
  DuiLib::CControlUI* leftColumn = paint.FindControl(L"left_container");
  ASSERT_TRUE(Await([&] { return leftColumn->IsVisible(); })) << "the left handle did not open its column";
  EXPECT_TRUE(paint.FindControl(L"left_packup")->IsVisible());
  EXPECT_FALSE(paint.FindControl(L"right_packup")->IsVisible());
  EXPECT_FALSE(leftHover->IsVisible());
  EXPECT_EQ(view.GetCurrentShowPosition(), 2) << "the handle's click went on to the show";
  // Where ORVA_TEST_SHOTS names a folder, the bar with its open column is kept there for a person to look at.
  if (const char* shots = std::getenv("ORVA_TEST_SHOTS")) {
    paint.CaptureToPng((std::filesystem::path(shots) / "toolbar-left-column.png").wstring().c_str());
  }

  WPARAM code = 0;
  PumpWindowMessages();
  while (TakeStopRequest(code)) {
  }
  ::SendMessage(barWindow, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(TakeStopRequest(code)) << "Escape pressed asked to end the show";
  ::SendMessage(barWindow, WM_KEYUP, VK_ESCAPE, 0);
  ASSERT_TRUE(TakeStopRequest(code)) << "Escape released did not ask to end the show";
  EXPECT_EQ(code, 211u);

  ScreenInstrumentUISlot::Get().CloseInstrument();
  ASSERT_TRUE(Await([] { return CScreenInstrumentUI::Current() == nullptr; }));
  EXPECT_FALSE(IsWindow(barWindow));
  EXPECT_TRUE(Await([&] { return IsWindowVisible(m_tray) && IsWindowVisible(m_start); }))
      << "the task bar did not come back after the show";
}

// The pager's step buttons and the column's lie in one window, whose every notifier hears each click.
TEST_F(ScreenInstrumentShowTest, OneClickOnAStepButtonStepsTheShowOnce) {
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  g_hSlideShowWnd = show.GetHWND();
  ASSERT_TRUE(Await([&] { return IsWindowVisible(g_hSlideShowWnd); }));
  ScreenInstrumentUISlot::Get().ShowInstrument(11);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  CScreenPaggerUI* pager = CScreenPaggerUI::Current();
  ASSERT_TRUE(bar && pager);
  const HWND barWindow = bar->GetHWND();
  DuiLib::CPaintManagerUI& paint = bar->GetPaintManager();
  SClickCount notices;
  paint.AddNotifier(&notices);
  DuiLib::CControlUI* pagerNext = paint.FindSubControlByName(pager, L"next_action");
  DuiLib::CControlUI* pagerPrevious = paint.FindSubControlByName(pager, L"pre_action");
  auto* column = dynamic_cast<DuiLib::CContainerUI*>(paint.FindControl(L"left_container"));
  ASSERT_NE(column, nullptr);
  DuiLib::CControlUI* columnNext = column->FindSubControl(L"next_action");

  // Each click is checked only once the click after it has come, which comes after everything of its own.
  ClickUntil(pagerNext, barWindow, [&] { return m_steps.next > 0; });
  ClickUntil(pagerPrevious, barWindow, [&] { return m_steps.previous > 0; });
  EXPECT_EQ(m_steps.next, 1) << "one click on the pager's next button";
  ClickUntil(paint.FindControl(L"left_hover"), barWindow, [&] { return column->IsVisible(); });
  ClickUntil(columnNext, barWindow, [&] { return m_steps.next > 1; });
  ClickUntil(paint.FindControl(L"left_packup"), barWindow, [&] { return !column->IsVisible(); });
  EXPECT_EQ(m_steps.previous, 1) << "one click on the pager's previous button";
  EXPECT_EQ(m_steps.next, 2) << "one click on the column's next button";
  EXPECT_EQ(notices.clicks, (std::map<DuiLib::CControlUI*, int>{
                                {pagerNext, 1}, {pagerPrevious, 1}, {paint.FindControl(L"left_hover"), 1},
                                {columnNext, 1}, {paint.FindControl(L"left_packup"), 1}}))
      << "a click gave other than one notice";
  paint.RemoveNotifier(&notices);
}

// The keys a window of the test, posing as the show's window, hears.
std::vector<WPARAM>* g_showKeys = nullptr;

LRESULT RecordShowKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && g_showKeys) g_showKeys->push_back(wParam);
  return DefWindowProc(window, message, wParam, lParam);
}

// A click on the bar may leave it the keyboard: the show's own keys pressed there still work the show, a step
// through the pager as the bar's buttons step it, the first and the last slide through the show's controller as a
// thumbnail's click goes there; none of them is posted to the show's own window as a key.
TEST_F(ScreenInstrumentShowTest, TheShowsOwnKeysPressedOnTheBarWorkTheShow) {
  std::vector<WPARAM> handed;
  g_showKeys = &handed;
  CProcedureWindow show(L"OrvaShowKeys", &RecordShowKeys);
  g_hSlideShowWnd = show.Window();
  ScreenInstrumentUISlot::Get().ShowInstrument(11);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_TRUE(bar && CScreenPaggerUI::Current());
  struct SStepKey {
    const char* name;
    WPARAM key;
    int next;
    int previous;
  };
  const SStepKey steps[] = {
      {"Right", VK_RIGHT, 1, 0}, {"Down", VK_DOWN, 1, 0}, {"Space", VK_SPACE, 1, 0}, {"Page Down", VK_NEXT, 1, 0},
      {"Left", VK_LEFT, 0, 1},   {"Up", VK_UP, 0, 1},     {"Page Up", VK_PRIOR, 0, 1},
  };
  for (const SStepKey& step : steps) {
    SCOPED_TRACE(step.name);
    const SStepCount before = m_steps;
    SendMessage(bar->GetHWND(), WM_KEYDOWN, step.key, 0);
    SendMessage(bar->GetHWND(), WM_KEYUP, step.key, 0);
    EXPECT_EQ(m_steps.next - before.next, step.next);
    EXPECT_EQ(m_steps.previous - before.previous, step.previous);
  }
  const SStepCount before = m_steps;
  for (WPARAM key : {VK_HOME, VK_END}) {
    SendMessage(bar->GetHWND(), WM_KEYDOWN, key, 0);
    SendMessage(bar->GetHWND(), WM_KEYUP, key, 0);
  }
  EXPECT_EQ(m_steps.pages, (std::vector<int>{1, 11})) << "Home and End went to no slide";
  PumpWindowMessages();
  EXPECT_EQ(handed, std::vector<WPARAM>{}) << "a key was posted to the show's window";
  EXPECT_EQ(m_steps.next, before.next) << "the first or the last slide went as a step";
  EXPECT_EQ(m_steps.previous, before.previous);
  ScreenInstrumentUISlot::Get().CloseInstrument();
  g_hSlideShowWnd = nullptr;
  g_showKeys = nullptr;
}

// The pen's panel takes the keyboard while the teacher draws: the show's keys pressed there step the show too.
TEST_F(ScreenInstrumentShowTest, TheShowsKeysPressedOnThePensPanelStepTheShow) {
  CExternPanelManager::Install();
  ScreenInstrumentUISlot::Get().ShowInstrument(11);
  ASSERT_TRUE(CScreenInstrumentUI::Current() && CScreenPaggerUI::Current());
  CExternPanelManager::GetInstance().ShowPanel(0xFF0000, false, false);
  CPanelWindowUI* panel = CExternPanelManager::GetInstance().Panel();
  ASSERT_NE(panel, nullptr);
  const SStepCount before = m_steps;
  SendMessage(panel->GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessage(panel->GetHWND(), WM_KEYUP, VK_RIGHT, 0);
  EXPECT_TRUE(Await([&] { return m_steps.next == before.next + 1; })) << "Right on the panel did not step the show";
  SendMessage(panel->GetHWND(), WM_KEYDOWN, VK_LEFT, 0);
  SendMessage(panel->GetHWND(), WM_KEYUP, VK_LEFT, 0);
  EXPECT_TRUE(Await([&] { return m_steps.previous == before.previous + 1; }));
  CExternPanelManager::GetInstance().ClosePanel();
  ScreenInstrumentUISlot::Get().CloseInstrument();
  ExternPanelsSlot::Install(nullptr);
}

}  // namespace
}  // namespace orva::test
