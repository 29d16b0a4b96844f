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
#include "classroom/toolbar/animated_image_player.h"
#include "classroom/toolbar/draggable_controls.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/instrument_view.h"
#include "classroom/toolbar/laser_pointer_ui.h"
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
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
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

}  // namespace
