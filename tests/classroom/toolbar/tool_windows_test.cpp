// The bar's items and its small windows on the shipped skins: a selection
// in one column shows in the other, clean ink leaves neither selected, the
// pen's view opens and closes with its item; the spotlight's handle dragged
// on the bar resizes its light; the laser dot moved from a
// worker lands centred on the point; the 3D player's five messages reach
// its window byte for byte, and none while the host's own show runs; the
// animated-image player takes none of a phone's text but its own kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "app/services/frame_services.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "classroom/ink/panel_case_wnd.h"
#include "platform/mfc/win_app.h"
#include "platform/win/virtual_keys.h"
#include "app/controls/message_ppt_stop.h"
#include "classroom/pager/screen_pagger_ui.h"
#include "classroom/toolbar/animated_image_player.h"
#include "classroom/toolbar/draggable_controls.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/instrument_view.h"
#include "classroom/toolbar/laser_pointer_ui.h"
#include "classroom/toolbar/pencel_view_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "classroom/spotlight/spot_light_window_ui.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/win/clock.h"
#include "platform/win/copy_data.h"
#include "platform/win/debug_output.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/rect_math.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

class ToolWindowsTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    InstallScreenTools();
  }
  void TearDown() override {
    ScreenInstrumentUISlot::Get().CloseInstrument();
    UninstallScreenTools();
    g_hSlideShowWnd = nullptr;
    orva::test::PumpWindowMessages();
    ProgramFolderTest::TearDown();
  }
  CInstrumentItemUI* Item(DuiLib::CListUI* list, int kind) {
    return dynamic_cast<CInstrumentItemUI*>(list->GetItemAt(kind));
  }
  // What a press on a row does: the row's list selects it, then the row says it was clicked.
  void Click(DuiLib::CPaintManagerUI& paint, DuiLib::CListUI* list, int kind) {
    list->SelectItem(kind, true);
    paint.SendNotify(list->GetItemAt(kind), L"itemclick");
  }
};

TEST_F(ToolWindowsTest, TheColumnsShareOneSelectionAndThePensViewOpensAndClosesWithItsItem) {
  ScreenInstrumentUISlot::Get().ShowInstrument(4);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_NE(bar, nullptr);
  DuiLib::CPaintManagerUI& paint = bar->GetPaintManager();
  auto* leftLayout = dynamic_cast<DuiLib::CContainerUI*>(paint.FindControl(L"left_tool_layout"));
  auto* rightLayout = dynamic_cast<DuiLib::CContainerUI*>(paint.FindControl(L"right_tool_layout"));
  ASSERT_TRUE(leftLayout && rightLayout);
  auto* left = dynamic_cast<DuiLib::CListUI*>(leftLayout->FindSubControl(L"tools"));
  auto* right = dynamic_cast<DuiLib::CListUI*>(rightLayout->FindSubControl(L"tools"));
  ASSERT_TRUE(left && right);
  ASSERT_EQ(left->GetCount(), kInstrumentKinds);
  EXPECT_FALSE(Item(left, kNewWordKind)->IsVisible()) << "the new-word item shows on its own";
  EXPECT_EQ(Item(left, kNewWordKind)->GetParentItem(), Item(left, kSubjectKind));
  EXPECT_EQ(bar->GetInstrumentItem(kExitKind), Item(left, kExitKind));

  Click(paint, left, kArrowKind);
  EXPECT_EQ(right->GetCurSel(), kArrowKind) << "the other column did not follow";
  Click(paint, right, kCleanInkKind);
  EXPECT_EQ(left->GetCurSel(), -1) << "clean ink stayed selected";
  EXPECT_EQ(right->GetCurSel(), -1);

  // The blackboard covering the show turns the slide actions off (event 1033 with 0), its closing on again.
  auto* actions = dynamic_cast<DuiLib::CContainerUI*>(paint.FindControl(L"right_action_buttons"));
  ASSERT_NE(actions, nullptr);
  CEventBus::GetInstance()->Dispatch(event_id::kScreenToolState, 0, 0, 0);
  EXPECT_FALSE(actions->FindSubControl(L"next_action")->IsEnabled());
  CEventBus::GetInstance()->Dispatch(event_id::kScreenToolState, 1, 0, 0);
  EXPECT_TRUE(actions->FindSubControl(L"pre_action")->IsEnabled());

  CInstrumentItemUI* pen = Item(left, kPencelKind);
  ASSERT_NE(pen->GetView(), nullptr) << "the pen's view was not built";
  Click(paint, left, kPencelKind);
  EXPECT_TRUE(pen->GetView()->IsVisible());
  EXPECT_EQ(pen->GetView()->GetOwner(), pen);
  EXPECT_GT(pen->GetView()->GetViewWidth(), 0);
  Click(paint, left, kPencelKind);
  EXPECT_FALSE(pen->GetView()->IsVisible()) << "a second click left the pen's view open";
}

// The bar hands the pointer events over its controls to the spotlight, which hands those over its zoom handle to the
// handle: a drag of the handle, pressed, moved and released on the bar's window, resizes the light.
TEST_F(ToolWindowsTest, TheSpotlightsHandleDraggedOnTheBarResizesTheLight) {
  ScreenInstrumentUISlot::Get().ShowInstrument(4);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_NE(bar, nullptr);
  CSpotLightWindowUI* spot = CSpotLightWindowUI::Current();
  ASSERT_NE(spot, nullptr);
  spot->ShowSpotLight(true);
  orva::test::PumpWindowMessages();
  DuiLib::CControlUI* handle = bar->GetPaintManager().FindControl(L"zoomBtn");
  ASSERT_NE(handle, nullptr);
  const RECT grip = handle->GetPos();
  const POINT centre = spot->Centre();
  const POINT start{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
  const int before = spot->Radius();
  const HWND window = bar->GetHWND();
  SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(start.x, start.y));
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  const POINT outward{start.x + 40, start.y + 40};
  SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(outward.x, outward.y));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(outward.x, outward.y));
  const double dx = outward.x - centre.x;
  const double dy = outward.y - centre.y;
  EXPECT_GT(spot->Radius(), before);
  EXPECT_NEAR(spot->Radius(), std::sqrt(dx * dx + dy * dy), 1.0) << "the light did not follow the handle";
  // Released, the handle no longer drags: a move elsewhere leaves the light as it is.
  const int after = spot->Radius();
  SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x + 5, centre.y + 5));
  EXPECT_EQ(spot->Radius(), after);
}

// The pager's strip starts packed up, and its list's placing timer ticks ten times a second while it is: none of the
// ticks reaches the debug log, where a click does.
TEST_F(ToolWindowsTest, TheDebugLogKeepsTheBarsClicksAndNoneOfItsTimersTicks) {
  std::vector<std::string> lines;
  SetDebugOutputSink([&lines](const std::string& text) { lines.push_back(text); });
  ScreenInstrumentUISlot::Get().ShowInstrument(4);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_NE(bar, nullptr);
  const DWORD until = GetTickCount() + 600;
  orva::test::PumpMessagesUntil([&] { return GetTickCount() >= until; }, 2000);
  bar->GetPaintManager().SendNotify(bar->GetPaintManager().FindControl(L"left_hover"), L"click");
  SetDebugOutputSink(nullptr);
  EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.starts_with("timer"); }), 0);
  EXPECT_EQ(std::ranges::count(lines, std::string("click\t\tleft_hover\r\n")), 1);
}

// Clean ink is an action: clicked on the bar as the display gives the mouse, no row shows chosen or under the
// pointer once the pointer has gone on to the slide, where the bar lets it through to the show.
TEST_F(ToolWindowsTest, CleanInkClickedOnTheBarLeavesNoRowShownChosen) {
  ScreenInstrumentUISlot::Get().ShowInstrument(4);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_NE(bar, nullptr);
  DuiLib::CPaintManagerUI& paint = bar->GetPaintManager();
  paint.SendNotify(paint.FindControl(L"left_hover"), L"click");
  orva::test::PumpWindowMessages();
  auto* layout = dynamic_cast<DuiLib::CContainerUI*>(paint.FindControl(L"left_tool_layout"));
  auto* left = dynamic_cast<DuiLib::CListUI*>(layout->FindSubControl(L"tools"));
  ASSERT_NE(left, nullptr);
  const HWND window = bar->GetHWND();
  auto pointer = [&](orva::win::EPointerEvent kind, POINT at) {
    ClientToScreen(window, &at);
    PostMessage(window, orva::win::WM_ORVA_POINTER, kind, orva::win::PackScreenPoint(at));
    orva::test::PumpWindowMessages();
  };
  auto clickRow = [&](int kind) {
    const RECT row = Item(left, kind)->GetPos();
    const POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    for (orva::win::EPointerEvent event : {orva::win::kPointerMove, orva::win::kPointerLeftDown, orva::win::kPointerLeftUp}) {
      pointer(event, at);
    }
  };
  clickRow(kArrowKind);
  ASSERT_EQ(left->GetCurSel(), kArrowKind);
  clickRow(kCleanInkKind);
  pointer(orva::win::kPointerLeave, POINT{1000, 500});
  for (int kind = 0; kind < kInstrumentKinds; ++kind) {
    auto* row = dynamic_cast<DuiLib::CListContainerElementUI*>(Item(left, kind));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsSelected()) << "row " << kind << " shows chosen";
    EXPECT_FALSE(row->IsHot()) << "row " << kind << " shows under the pointer";
  }
  EXPECT_EQ(left->GetCurSel(), -1);
}

TEST_F(ToolWindowsTest, TheLaserDotMovedFromAWorkerIsCentredOnThePoint) {
  CLaserPointerUI* laser = CLaserPointerUI::GetInstance();
  laser->CreateHidden();
  ASSERT_NE(laser->GetHWND(), nullptr);
  const struct {
    int x, y;
    POINT corner;
  } cases[] = {{100, 100, {90, 90}}, {0, 0, {-10, -10}}};
  for (const auto& c : cases) {
    std::thread worker([&] { laser->MoveTo(c.x, c.y); });
    worker.join();
    ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
      RECT placed{};
      GetWindowRect(laser->GetHWND(), &placed);
      return placed.left == c.corner.x && placed.top == c.corner.y && IsWindowVisible(laser->GetHWND());
    })) << c.x << "," << c.y;
    RECT placed{};
    GetWindowRect(laser->GetHWND(), &placed);
    EXPECT_EQ(placed.right - placed.left, 20);
    EXPECT_EQ(placed.bottom - placed.top, 20);
  }
  std::thread hide([&] { laser->Hide(); });
  hide.join();
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return !IsWindowVisible(laser->GetHWND()); }));
}

TEST_F(ToolWindowsTest, HidingTheBarHidesTheShowWithANewerHostsSecondShowWindowAndShowingBringsThemBack) {
  WNDCLASSEX showClass;
  showClass.lpfnWndProc = DefWindowProc;
  showClass.lpszClassName = L"screenClass";
  RegisterClassEx(&showClass);
  const HWND second = CreateWindowEx(0, L"screenClass", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                                     nullptr, nullptr, nullptr);
  const HWND show = CreateWindowEx(0, L"screenClass", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr,
                                   nullptr, nullptr);
  g_hSlideShowWnd = show;
  const float version = g_fOfficeVersion.load();
  g_fOfficeVersion = 15.0f;  // a host that shows its slides in two windows
  ScreenInstrumentUISlot::Get().ShowInstrument(3);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  ASSERT_NE(bar, nullptr);

  bar->ShowToolBar(false);
  EXPECT_FALSE(IsWindowVisible(bar->GetHWND()));
  EXPECT_FALSE(IsWindowVisible(show));
  EXPECT_FALSE(IsWindowVisible(second)) << "the host's second show window stayed";
  bar->ShowToolBar(true);
  EXPECT_TRUE(IsWindowVisible(bar->GetHWND()));
  EXPECT_TRUE(IsWindowVisible(show));
  EXPECT_TRUE(IsWindowVisible(second));

  g_fOfficeVersion = version;
  g_hSlideShowWnd = nullptr;
  DestroyWindow(show);
  DestroyWindow(second);
}

// A pop-up view's skin gives it a dark card, which shows behind its white tools; a bare draggable container is
// all but clear, yet takes the mouse.
TEST(DraggableContainer, KeepsTheCardItsSkinGivesAndCatchesTheMouseWhereItHasNone) {
  CDraggableContainerUI card;
  card.SetAttribute(L"bkcolor", L"#E62B2F36");
  card.Init();
  EXPECT_EQ(card.GetBkColor(), 0xE62B2F36u);
  CDraggableContainerUI bare;
  bare.Init();
  EXPECT_EQ(bare.GetBkColor(), 0x01010101u);
}

TEST(AnimatedImagePlayer, APhonesTextOtherThanThePlayersKindsIsRefused) {
  for (const wchar_t* text : {L"", L"7", L"4 5", L"4\" --evil", L"44", L"-h"}) {
    EXPECT_FALSE(RunAnimatedImagePlayer(text)) << "started with a phone's text";
  }
  EXPECT_TRUE(IsWindowsVersionAtLeast(2)) << "the reported Windows is 10";
  EXPECT_TRUE(IsWindowsVersionAtLeast(0));
}

// The teacher's drawing tools over a show, chosen as she does, in her own order and again: the host brings its show
// window to the front now and then (asked for its pointer, it does); a drawing tool takes every drag over the show
// all the same, the ink stays through every change of tool, and Escape first leaves the pen, then ends the show.
class DrawingToolsTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    for (const wchar_t* name : {L"OrvaDrawingShow", L"OrvaDrawingMain"}) {
      windowClass.lpszClassName = name;
      RegisterClassEx(&windowClass);
    }
    m_show = CreateWindowEx(0, L"OrvaDrawingShow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr,
                            nullptr, nullptr);
    m_main = CreateWindowEx(0, L"OrvaDrawingMain", L"Orvashow", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                            nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    g_hSlideShowWnd = m_show;
    CExternPanelManager::Install();
    ScreenInstrumentUISlot::Get().ShowInstrument(4);
    m_bar = CScreenInstrumentUI::Current();
    ASSERT_NE(m_bar, nullptr);
    auto* layout = dynamic_cast<DuiLib::CContainerUI*>(m_bar->GetPaintManager().FindControl(L"left_tool_layout"));
    ASSERT_NE(layout, nullptr);
    m_tools = dynamic_cast<DuiLib::CListUI*>(layout->FindSubControl(L"tools"));
    ASSERT_NE(m_tools, nullptr);
  }
  void TearDown() override {
    ScreenInstrumentUISlot::Get().CloseInstrument();
    CExternPanelManager::GetInstance().ClosePanel();
    ExternPanelsSlot::Install(nullptr);
    orva::test::PumpWindowMessages();
    m_app.m_pMainWnd = nullptr;
    for (HWND window : {m_show, m_main}) {
      if (window) DestroyWindow(window);
    }
    ToolWindowsTest::TearDown();
  }
  void Choose(int kind) {
    Click(m_bar->GetPaintManager(), m_tools, kind);
    orva::test::PumpWindowMessages();
  }
  CPanelWindowUI* Panel() { return CExternPanelManager::GetInstance().Panel(); }
  CPanelViewUI* View() { return Panel() ? Panel()->GetPanelView() : nullptr; }
  size_t Ink() { return View() ? View()->ShapeCount() : 0; }
  // Stacked above the show: the pointer over the show meets the panel first.
  bool PanelOverTheShow() {
    if (!Panel()) return false;
    for (HWND below = GetWindow(Panel()->GetHWND(), GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
      if (below == m_show) return true;
    }
    return false;
  }
  // A drag across the panel, as the mouse gives it: pressed on the panel, moved and released on the ink overlay.
  void Drag(int y) {
    ASSERT_NE(Panel(), nullptr);
    SendMessage(Panel()->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(900, y));
    const HWND overlay = CPanelCaseWnd::GetInstance().GetHwnd();
    const HWND moved = overlay ? overlay : Panel()->GetHWND();
    for (int x = 950; x <= 1500; x += 50) SendMessage(moved, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessage(moved, WM_LBUTTONUP, 0, MAKELPARAM(1500, y));
    orva::test::PumpMessagesUntil([] { return CPanelCaseWnd::GetInstance().GetHwnd() == nullptr; });
    // The eraser takes what it passed over at the view's next paint.
    if (Panel()) UpdateWindow(Panel()->GetHWND());
    orva::test::PumpWindowMessages();
  }
  void ShowComesToFront() { SetWindowPos(m_show, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
  bool StopAsked() {
    MSG msg{};
    return PeekMessage(&msg, m_main, kUiCommandMessage, kUiCommandMessage, PM_REMOVE) != FALSE;
  }

  CWinApp m_app;
  HWND m_show = nullptr;
  HWND m_main = nullptr;
  CScreenInstrumentUI* m_bar = nullptr;
  DuiLib::CListUI* m_tools = nullptr;
};

TEST_F(DrawingToolsTest, EachDrawingToolTakesTheDragsOverTheShowAndTheInkStaysThroughEveryChange) {
  struct SStep {
    int kind;
    EToolMode mode;
    int dragY;     // 0: no drag
    size_t ink;    // after the step's drag
  };
  // In her order, and again: the eraser's drag goes where no ink is, then over the first stroke.
  const SStep steps[] = {
      {kEraseKind, EToolMode::kEraser, 300, 0}, {kPencelKind, EToolMode::kPen, 500, 1},
      {kEraseKind, EToolMode::kEraser, 300, 1}, {kPencelKind, EToolMode::kPen, 600, 2},
      {kArrowKind, EToolMode::kPointer, 0, 2},  {kPencelKind, EToolMode::kPen, 700, 3},
      {kEraseKind, EToolMode::kEraser, 500, 2}, {kArrowKind, EToolMode::kPointer, 0, 2},
      {kEraseKind, EToolMode::kEraser, 0, 2},   {kCleanInkKind, EToolMode::kEraser, 0, 0},
      {kPencelKind, EToolMode::kPen, 800, 1},
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(std::to_string(step.kind) + " then ink " + std::to_string(step.ink));
    // Clean ink is no mode: it leaves the panel where it was.
    if (step.kind != kCleanInkKind) ShowComesToFront();
    Choose(step.kind);
    EXPECT_EQ(m_bar->Modes().Mode(), step.mode);
    ASSERT_NE(View(), nullptr) << "no drawing panel over the show";
    const SToolModeRule& rule = RuleOf(step.mode);
    EXPECT_EQ(View()->m_nMode, rule.panelMode);
    EXPECT_EQ(View()->GetBkColor(), rule.panelBackground);
    if (step.mode != EToolMode::kPointer) {
      EXPECT_TRUE(PanelOverTheShow()) << "the show came over the drawing panel";
    }
    if (step.dragY) Drag(step.dragY);
    EXPECT_EQ(Ink(), step.ink);
    EXPECT_FALSE(StopAsked());
  }
  EXPECT_EQ(m_tools->GetCurSel(), kPencelKind);
}

// The office's show ends itself on an Escape pressed while it has the keyboard, and the bar may get the keyboard
// as the show goes: the release it then hears is no question of the teacher's.
TEST_F(DrawingToolsTest, AnEscapeReleasedOnTheBarThatWasPressedElsewhereAsksNothing) {
  orva::test::PumpWindowMessages();
  ASSERT_FALSE(StopAsked());
  SendMessage(m_bar->GetHWND(), WM_KEYUP, VK_ESCAPE, 0);
  orva::test::PumpWindowMessages();
  EXPECT_FALSE(StopAsked()) << "a release without its press asked to end the show";
  SendMessage(m_bar->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(m_bar->GetHWND(), WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_TRUE(StopAsked()) << "Escape pressed and released on the bar did not ask";
  SendMessage(m_bar->GetHWND(), WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_FALSE(StopAsked()) << "one press asked twice";
}

TEST_F(DrawingToolsTest, EscapeLeavesThePenWithItsInkAndOnlyThenEndsTheShow) {
  Choose(kPencelKind);
  Drag(500);
  ASSERT_EQ(Ink(), 1u);
  // Released on the panel, which has the keyboard once drawn on; pressed, it does nothing.
  ASSERT_NE(Panel(), nullptr);
  SendMessage(Panel()->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(Panel()->GetHWND(), WM_KEYUP, VK_ESCAPE, 0);
  orva::test::PumpWindowMessages();
  EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPointer);
  ASSERT_NE(View(), nullptr) << "Escape took the drawing panel and its ink";
  EXPECT_EQ(Ink(), 1u);
  EXPECT_EQ(View()->GetBkColor(), 0u) << "the panel still takes the pointer from the show";
  EXPECT_EQ(m_tools->GetCurSel(), -1) << "the pen stayed chosen";
  EXPECT_FALSE(StopAsked()) << "the first Escape ended the show";
  SendMessage(m_bar->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(m_bar->GetHWND(), WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_TRUE(StopAsked()) << "Escape in the pointer did not end the show";
  // In the middle of a stroke, Escape leaves the pen and the stroke stays.
  Choose(kPencelKind);
  ASSERT_NE(Panel(), nullptr);
  SendMessage(Panel()->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(900, 700));
  const HWND overlay = CPanelCaseWnd::GetInstance().GetHwnd();
  ASSERT_NE(overlay, nullptr);
  SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1000, 700));
  SendMessage(overlay, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(overlay, WM_KEYUP, VK_ESCAPE, 0);
  orva::test::PumpWindowMessages();
  SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1100, 700));
  SendMessage(overlay, WM_LBUTTONUP, 0, MAKELPARAM(1100, 700));
  orva::test::PumpWindowMessages();
  EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPointer);
  EXPECT_EQ(Ink(), 2u) << "the stroke Escape came into went";
  EXPECT_FALSE(StopAsked());
}

// The panel's own close, clicked as the teacher does, puts the pen down with it: a pen left chosen with no panel
// would let the next drags through to the show and turn its slides. Chosen again, the pen opens a panel and draws.
TEST_F(DrawingToolsTest, ThePanelsOwnClosePutsThePenDownAndThePenChosenAgainDraws) {
  Choose(kPencelKind);
  Drag(500);
  ASSERT_EQ(Ink(), 1u);
  DuiLib::CPaintManagerUI& paint = Panel()->GetPaintManager();
  paint.Paint();
  DuiLib::CControlUI* close = paint.FindControl(L"btnClose");
  ASSERT_NE(close, nullptr);
  const RECT at = close->GetPos();
  const LPARAM middle = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  const HWND panel = Panel()->GetHWND();
  SendMessage(panel, WM_MOUSEMOVE, 0, middle);
  SendMessage(panel, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessage(panel, WM_LBUTTONUP, 0, middle);
  orva::test::PumpWindowMessages();
  ASSERT_EQ(Panel(), nullptr) << "the close left the panel";
  EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPointer) << "the pen stayed chosen without its panel";
  EXPECT_EQ(m_tools->GetCurSel(), -1);
  EXPECT_FALSE(StopAsked());

  Choose(kPencelKind);
  EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPen);
  ASSERT_NE(Panel(), nullptr) << "the pen chosen again opened no panel";
  Drag(600);
  EXPECT_EQ(Ink(), 1u);
}

// Return to desktop leaves the bar with no tool chosen, and the show comes back with its drawing panel: the pen goes
// down there with its ink kept, so the panel lets her clicks through to the show instead of drawing them.
TEST_F(DrawingToolsTest, ReturnToDesktopPutsTheDrawingToolDownWithTheSelectionAndKeepsTheInk) {
  for (const int tool : {kPencelKind, kEraseKind}) {
    SCOPED_TRACE(tool);
    Choose(kPencelKind);
    Drag(500);
    if (tool == kEraseKind) Choose(kEraseKind);
    Choose(kReturnToDesktopKind);
    EXPECT_EQ(m_tools->GetCurSel(), -1) << "a tool stayed chosen";
    EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPointer) << "the drawing tool stayed in her hand with none chosen";
    ASSERT_NE(View(), nullptr) << "the ink's panel went";
    EXPECT_EQ(View()->GetBkColor(), 0u) << "the panel still takes the pointer from the show";
    EXPECT_EQ(Ink(), 1u);
    ExternPanelsSlot::Get().ClearPanel();
    EXPECT_FALSE(StopAsked());
  }
}

// The window manager's close of the panel (its title bar's, a desktop's shortcut) is the teacher's as the panel's own
// close is: the pen goes down with the panel, and her next drag over the show is a click on it, not a stroke lost
// while the bar still shows the pen chosen.
TEST_F(DrawingToolsTest, TheWindowManagersCloseOfThePanelPutsThePenDownAsItsOwnCloseDoes) {
  Choose(kPencelKind);
  Drag(500);
  ASSERT_EQ(Ink(), 1u);
  // What the display's backend makes of the window manager's delete request.
  PostMessage(Panel()->GetHWND(), WM_CLOSE, 0, 0);
  orva::test::PumpWindowMessages();
  ASSERT_EQ(Panel(), nullptr) << "the window manager's close left the panel";
  EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPointer) << "the pen stayed chosen without its panel";
  EXPECT_EQ(m_tools->GetCurSel(), -1);
  EXPECT_FALSE(StopAsked());

  Choose(kPencelKind);
  ASSERT_NE(Panel(), nullptr) << "the pen chosen again opened no panel";
  EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPen);
}

// The pen's colours open beside the open column, where its pack-up handle lies: every colour cell is the colour's
// where the teacher clicks it, the first and the fourth over the handle too, and a click there chooses the colour.
TEST_F(DrawingToolsTest, ThePensColoursLieOverTheColumnsPackUpHandle) {
  DuiLib::CPaintManagerUI& paint = m_bar->GetPaintManager();
  paint.SendNotify(paint.FindControl(L"left_hover"), L"click");
  orva::test::PumpWindowMessages();
  DuiLib::CControlUI* packUp = paint.FindControl(L"left_packup");
  ASSERT_TRUE(packUp && packUp->IsVisible());
  Choose(kPencelKind);
  const std::vector<DuiLib::CControlUI*>* colours = paint.GetOptionGroup(L"colors");
  ASSERT_TRUE(colours && colours->size() == CPencelViewUI::kColors.size());
  const RECT handle = packUp->GetPos();
  const auto middleOf = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const auto nameAt = [&](POINT at) {
    DuiLib::CControlUI* found = paint.FindControl(at);
    return found ? std::wstring(found->GetName().Str()) : std::wstring(L"nothing");
  };
  int overTheHandle = 0;
  for (DuiLib::CControlUI* colour : *colours) {
    const RECT cell = colour->GetPos();
    std::vector<POINT> points{middleOf(cell)};
    RECT shared{};
    if (orva::win::IntersectRect(&shared, &cell, &handle)) {
      ++overTheHandle;
      points.push_back(middleOf(shared));
    }
    for (const POINT at : points) {
      EXPECT_EQ(paint.FindControl(at), colour) << "the colour cell at " << at.x << "," << at.y << " is covered by "
                                               << nameAt(at);
    }
  }
  EXPECT_GT(overTheHandle, 0) << "no colour lies over the handle: the layout changed and this case shows nothing";
}

// The ink belongs to its slide: a change of slide in the pen takes the slide's ink with it and brings it back with
// the slide, and the pen goes on drawing; a phone opening its pen leaves the teacher's pointer in her mode.
TEST_F(DrawingToolsTest, TheModeOutlastsASlideChangeAndAPhonesPenAndTheInkComesBackWithItsSlide) {
  CScreenPaggerUI* pager = CScreenPaggerUI::Current();
  ASSERT_NE(pager, nullptr);
  pager->SelectPage(1, true);
  Choose(kPencelKind);
  Drag(500);
  ASSERT_EQ(Ink(), 1u);
  pager->SelectPage(2, true);
  EXPECT_EQ(Ink(), 0u) << "slide 1's ink stayed on slide 2";
  EXPECT_EQ(m_bar->Modes().Mode(), EToolMode::kPen);
  Drag(600);
  EXPECT_EQ(Ink(), 1u) << "the pen did not draw after the slide changed";
  pager->SelectPage(1, true);
  EXPECT_EQ(Ink(), 1u) << "slide 1's ink did not come back";

  constexpr UINT kPhonePenOpen = 4074;
  for (int kind : {kArrowKind, kEraseKind}) {
    Choose(kind);
    const EToolMode chosen = m_bar->Modes().Mode();
    SendMessage(m_bar->GetHWND(), kPhonePenOpen, 0, 0);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(m_bar->Modes().Mode(), chosen);
    EXPECT_EQ(View()->m_nMode, RuleOf(chosen).panelMode) << "the phone's pen took the teacher's pointer";
    EXPECT_EQ(View()->GetBkColor(), RuleOf(chosen).panelBackground);
  }
}

}  // namespace
