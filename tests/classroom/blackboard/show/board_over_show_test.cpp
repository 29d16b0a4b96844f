// The blackboard over a running show, with the show's tool bar above it: the
// bar's slide step buttons and page pill stay where they are, and every one of
// the board's own buttons, and its open template list, lies where the bar
// draws nothing, so a click aimed at it reaches the board and never the show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/services/frame_services.h"
#include "app/services/host_mode_word.h"
#include "classroom/blackboard/black_boarder_ui.h"
#include "classroom/blackboard/template_catalogue.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/window_backend.h"
#include "platform/mfc/win_app.h"
#include "platform/pptcom/object_model.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/support/event_bus_frame.h"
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

class BoardOverShowTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(win::ChooseDisplay(win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(WindowManagerAnswers(m_x));
    PresentationHostTest::SetUp();
    ASSERT_TRUE(UseShippedResources());
    const std::filesystem::path templates = ToFsPath(TemplateCatalogueFolder());
    std::filesystem::create_directories(templates);
    std::filesystem::copy_file(RunFolder() / "bin" / "Config" / "blackboard" / "template.txt",
                               templates / "template.txt");
    SetHostMode(0);
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaBoardShowMain";
    RegisterClassEx(&windowClass);
    const RECT aside = win::CurrentDisplay().Monitors().back().rect;
    m_main = CreateWindowEx(0, L"OrvaBoardShowMain", L"Orvashow", WS_POPUP, aside.left, aside.top, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    m_bus.emplace();
    app.PutVisible(msoTrue);
    presentation = app.GetPresentations().Add();
    for (int32_t i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
    InstallScreenTools();
  }
  void TearDown() override {
    if (CBlackBoarderUI* board = CBlackBoarderUI::Existing(); board && board->GetHWND()) {
      DestroyWindow(board->GetHWND());
    }
    ScreenInstrumentUISlot::Get().CloseInstrument();
    PumpWindowMessages();
    UninstallScreenTools();
    g_hSlideShowWnd = nullptr;
    presentation = {};
    app = {};
    host.reset();
    m_bus.reset();
    m_app.m_pMainWnd = nullptr;
    if (m_main) DestroyWindow(m_main);
    if (m_x) XCloseDisplay(m_x);
    win::ChooseDisplay(win::DisplayChoice::OffScreen);
    PresentationHostTest::TearDown();
  }

  // Where a teacher may aim at the control on the screen: its middle and, two pixels in, its corners.
  static std::vector<POINT> AimsAt(const DuiLib::CControlUI* control, HWND window) {
    RECT placed{};
    GetWindowRect(window, &placed);
    const RECT& pos = control->GetPos();
    const LONG left = placed.left + pos.left + 2, right = placed.left + pos.right - 3;
    const LONG top = placed.top + pos.top + 2, bottom = placed.top + pos.bottom - 3;
    return {ScreenCentreOf(control, window), {left, top}, {right, top}, {left, bottom}, {right, bottom}};
  }

  Display* m_x = nullptr;
  CWinApp m_app;
  HWND m_main = nullptr;
  std::optional<CEventBusFrame> m_bus;
  _Presentation presentation;
};

TEST_F(BoardOverShowTest, EveryButtonOfTheBoardTakesItsClickUnderTheBarAndItsCloseLeavesTheSlide) {
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  g_hSlideShowWnd = show.GetHWND();
  SlideShowView view = show.GetView();
  ASSERT_TRUE(Await([&] { return view.GetCurrentShowPosition() == 1 && IsWindowVisible(show.GetHWND()); }));
  ScreenInstrumentUISlot::Get().ShowInstrument(3);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_NE(bar, nullptr);
  DuiLib::CControlUI* hover = bar->GetPaintManager().FindControl(L"left_hover");
  ASSERT_NE(hover, nullptr);
  // The bar is cut to what it draws once it has presented its picture.
  ASSERT_TRUE(Await([&] { return hover->GetWidth() > 0 && XTopmostWithin(m_x, ScreenCentreOf(hover, bar->GetHWND()), bar->GetHWND()); }))
      << "the bar never showed";
  // Where ORVA_TEST_SHOTS names a folder, the bar and the board are kept there for a person to look at.
  if (const char* shots = std::getenv("ORVA_TEST_SHOTS")) {
    bar->GetPaintManager().CaptureToPng((std::filesystem::path(shots) / "bar.png").wstring().c_str());
  }

  CBlackBoarderUI* board = CBlackBoarderUI::GetInstance();
  board->OpenBlackBoard();
  const HWND boardWindow = board->GetHWND();
  DuiLib::CPaintManagerUI& paint = board->GetPaintManager();
  ASSERT_TRUE(Await([&] { return paint.FindControl(L"btnClose")->GetWidth() > 0; }));
  board->ShowTemplateList(true);
  paint.Paint();
  PumpWindowMessages();
  if (const char* shots = std::getenv("ORVA_TEST_SHOTS")) {
    paint.CaptureToPng((std::filesystem::path(shots) / "board.png").wstring().c_str());
  }
  auto* templates = static_cast<DuiLib::CContainerUI*>(paint.FindControl(L"template_list"));
  ASSERT_GT(templates->GetCount(), 3);
  // The list shows four whole templates at a time, the others a scroll away.
  const DuiLib::CControlUI* reached[] = {
      paint.FindControl(L"btnPagePrevious"), paint.FindControl(L"btnPageNext"),   paint.FindControl(L"btnPageAppend"),
      paint.FindControl(L"btnPageRemove"),   paint.FindControl(L"btn_insert_template"), paint.FindControl(L"pre_template"),
      paint.FindControl(L"next_template"),   templates->GetItemAt(0), templates->GetItemAt(1),
      templates->GetItemAt(2),               templates->GetItemAt(3), paint.FindControl(L"btnClose")};
  for (const DuiLib::CControlUI* control : reached) {
    ASSERT_NE(control, nullptr);
    for (const POINT point : AimsAt(control, boardWindow)) {
      EXPECT_TRUE(Await([&] { return XTopmostWithin(m_x, point, boardWindow); }))
          << WideToUtf8(control->GetName().GetData()) << " lies under the show's tool bar at " << point.x << ","
          << point.y;
    }
  }
  // The fourth template is whole within the list, its title not cut at the list's edge.
  const RECT list = templates->GetPos();
  const RECT fourth = templates->GetItemAt(3)->GetPos();
  EXPECT_LE(fourth.right, list.right) << "the fourth template is cut";

  XClickAt(m_x, ScreenCentreOf(paint.FindControl(L"btnClose"), boardWindow));
  EXPECT_TRUE(Await([] { return CBlackBoarderUI::Existing() == nullptr; })) << "the board's close did not close it";
  EXPECT_EQ(view.GetCurrentShowPosition(), 1) << "the click aimed at the board's close turned the slide";
}

}  // namespace
}  // namespace orva::test
