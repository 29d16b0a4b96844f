// The list bar's button and paged list without a window: the logo and badge
// boxes relative to the button, measured counts, the rows the list takes,
// the smooth wheel scroll step by step, the page bar and the panel shadow.
#include <gtest/gtest.h>

#include <vector>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/markup_text.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/listbar/measure_text.h"
#include "tests/resource/listbar/listbar_controls.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/program_folder.h"

namespace {

// Lays out list bar controls from markup in a paint manager that no window owns, and drives them
// by direct calls. Build makes a tree, attaches it to m_manager and paints it, so positions are
// real before a test reads them. BuildList wraps rows in a list, and Tick and WheelNotch hand that
// list the events a running window would send. Time passes only through Tick, which makes the
// scroll steps exact. The tests then read back boxes, scroll positions and visibility.
class ListControlsTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The empty wide literal in front turns the whole joined literal wide, since the resource
    // folder macro is a narrow string.
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    m_manager.SetSkinFolder(L"Skins");
    m_manager.SetInitSize(200, 300);
  }
  // A test may call this twice. The new tree then becomes the manager's root, and the tests no
  // longer use pointers into the earlier one.
  DuiLib::CControlUI* Build(const std::wstring& markup) {
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(markup.c_str(), nullptr, &m_controls, &m_manager);
    m_manager.AttachDialog(root);
    m_manager.Paint();
    return root;
  }
  // Rows are 30 pixels high in a manager 300 high, so 2 rows (60 pixels) fit and 30 rows (900
  // pixels) have to scroll. Row i carries the user data "Row" followed by i.
  CPavletListUI* BuildList(int rows, const wchar_t* attributes = L"") {
    std::wstring markup = std::wstring(L"<PavletList name=\"list\" ") + attributes + L">";
    for (int i = 0; i < rows; ++i) {
      markup += L"<ListContainerElement height=\"30\" userdata=\"Row" + std::to_wstring(i) + L"\"/>";
    }
    auto* list = static_cast<CPavletListUI*>(Build(markup + L"</PavletList>"));
    m_manager.Paint();
    return list;
  }
  // One tick of the smooth scroll, as its timer gives it.
  static void Tick(CPavletListUI* list) {
    DuiLib::TEventUI tick;
    tick.Type = DuiLib::UIEVENT_TIMER;
    tick.wParam = CPavletListUI::kScrollTimer;
    list->DoEvent(tick);
  }
  // A direction of 0 turns the wheel up and 1 turns it down, the values of SB_LINEUP and
  // SB_LINEDOWN.
  static void WheelNotch(CPavletListUI* list, WPARAM direction) {
    DuiLib::TEventUI wheel;
    wheel.Type = DuiLib::UIEVENT_SCROLLWHEEL;
    wheel.wParam = direction;
    list->DoEvent(wheel);
  }

  // Declared first and so destroyed last: the lists held by m_manager listen to bus events and go
  // before the bus frame does.
  orva::test::CEventBusFrame m_bus;
  orva::test::CListBarControls m_controls;
  DuiLib::CPaintManagerUI m_manager;
};

TEST_F(ListControlsTest, TheLogoAndTheBadgeSitInBoxesRelativeToTheButton) {
  auto* root = static_cast<DuiLib::CContainerUI*>(
      Build(L"<HorizontalLayout><Control width=\"300\"/>"
            L"<ListButton name=\"b\" width=\"80\" logowidth=\"24\" logoheight=\"20\" logopadding=\"0,7,0,0\""
            L" normalicon=\"n.png\" hoticon=\"h.png\" tipicon=\"t.png\"/>"
            L"<ListButton name=\"c\" width=\"80\" tipPos=\"1;2;3;4\" expandicon=\"e.png\"/></HorizontalLayout>")
          ->GetInterface(L"Container"));
  // The spacer and the two buttons need 300 + 80 + 80 = 460 pixels, more than the 200 set in
  // SetUp, so the layout is widened and done again.
  m_manager.SetInitSize(500, 40);
  root->NeedUpdate();
  m_manager.Paint();
  auto* button = static_cast<CListButtonUI*>(m_manager.FindControl(L"b"));
  const RECT logo = button->LogoBox();
  // The button starts at 300 behind the spacer. A 24-pixel logo centred in its 80 pixels starts at
  // 300 + (80 - 24) / 2 = 328, and the top padding of 7 with a height of 20 ends at 27.
  EXPECT_EQ((std::vector<LONG>{logo.left, logo.top, logo.right, logo.bottom}), (std::vector<LONG>{328, 7, 352, 27}));
  const RECT tip = button->TipBox();
  EXPECT_EQ((std::vector<LONG>{tip.left, tip.top, tip.right, tip.bottom}), (std::vector<LONG>{355, 10, 389, 27}));
  EXPECT_EQ(button->CurrentLogo().Str(), L"n.png");
  auto* other = static_cast<CListButtonUI*>(m_manager.FindControl(L"c"));
  EXPECT_EQ(other->TipBox().left, 381);
  // The second button starts at 380, so a tipPos of 1;2;3;4 puts the left edge at 381. The bottom
  // is 2 + 4 = 6, which shows that the fourth number is a height and not an edge.
  EXPECT_EQ(other->TipBox().bottom, 6);
  EXPECT_EQ(other->CurrentLogo().Str(), L"e.png") << "the expand logo stands in";
}

TEST_F(ListControlsTest, AMeasuredNumberIsWiderForMoreDigits) {
  auto* label = static_cast<DuiLib::CLabelUI*>(Build(L"<Label/>"));
  RECT one{0, 0, 50, 0};
  RECT five{0, 0, 50, 0};
  MeasureText(label, m_manager.GetPaintDC(), label->GetFont(), one, L"1");
  MeasureText(label, m_manager.GetPaintDC(), label->GetFont(), five, L"12345");
  EXPECT_GT(one.right - one.left, 0);
  EXPECT_GT(five.right - five.left, one.right - one.left);
  EXPECT_GT(five.bottom - five.top, 0);
}

TEST_F(ListControlsTest, TheListTakesOnlyRowsAndFindsThemByUserDataInAnyCase) {
  CPavletListUI* list = BuildList(2);
  auto* button = new DuiLib::CButtonUI;
  // A refused control stays with the caller, which is why the button is deleted here while the row
  // added below is left to the list.
  EXPECT_FALSE(list->Add(button));
  delete button;
  EXPECT_FALSE(list->Add(nullptr));
  EXPECT_EQ(list->GetCount(), 2);
  auto* row = new CListItemUI;
  EXPECT_TRUE(list->AddAt(row, 0));
  // Inserting at 0 moved both built rows down by one, so Row1 is now at index 2.
  EXPECT_EQ(list->FindItemByUserData(L"ROW1"), list->GetItemAt(2));
  EXPECT_EQ(list->FindItemByUserData(L"row9"), nullptr);
  EXPECT_FALSE(list->RemoveAt(7));
  EXPECT_TRUE(list->Remove(row));
  EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(ListControlsTest, OneNotchUpMovesSixFiveThreeTwoTwoOneAndStops) {
  CPavletListUI* list = BuildList(30);
  // Starts away from the top so the upward moves have room: together they come to 19 pixels, which
  // ends at 181.
  list->SetScrollPos({0, 200});
  m_manager.Paint();
  WheelNotch(list, 0);
  EXPECT_EQ(list->ScrollDelta(), 8);
  EXPECT_EQ(list->StepCount(), 10);
  std::vector<LONG> moves;
  LONG last = list->GetScrollPos().cy;
  for (int tick = 0; tick < 8; ++tick) {
    Tick(list);
    // Old position minus new one, so that upward movement counts as positive.
    moves.push_back(last - list->GetScrollPos().cy);
    last = list->GetScrollPos().cy;
  }
  EXPECT_EQ(moves, (std::vector<LONG>{6, 5, 3, 2, 2, 1, 0, 0}));
  EXPECT_EQ(list->ScrollDelta(), 0) << "the seventh tick stopped it";
}

TEST_F(ListControlsTest, NotchesDownAddUpToAHundredAndAtTheTopAWheelUpStopsAtOnce) {
  CPavletListUI* list = BuildList(30);
  WheelNotch(list, 1);
  EXPECT_EQ(list->ScrollDelta(), -8);
  Tick(list);
  WheelNotch(list, 1);
  // The tick scaled -8 by 0.81 to -6.48, cut to -6, and the second notch makes that -14.
  EXPECT_EQ(list->ScrollDelta(), static_cast<int>(0.81 * -8) - 8) << "a turn in the same direction adds 8";
  WheelNotch(list, 0);
  EXPECT_EQ(list->ScrollDelta(), -14 + 12) << "against the motion a turn adds 12";
  // Twenty notches from -2 would reach -162 if nothing held the speed at -100.
  for (int notch = 0; notch < 20; ++notch) WheelNotch(list, 1);
  EXPECT_EQ(list->ScrollDelta(), -100);

  CPavletListUI* atTop = BuildList(30);
  WheelNotch(atTop, 0);
  Tick(atTop);
  EXPECT_EQ(atTop->GetScrollPos().cy, 0);
  // With no room above, the first tick clears the motion, where a free scroll takes seven ticks to
  // do so.
  EXPECT_EQ(atTop->ScrollDelta(), 0);
}

TEST_F(ListControlsTest, ThePageBarShowsOnlyWhenTheListScrollsAndItsButtonsJumpAPage) {
  CPavletListUI* shortList = BuildList(2, L"pageturning=\"true\"");
  ASSERT_NE(shortList->PageBar(), nullptr);
  EXPECT_FALSE(shortList->PageBar()->IsVisible());

  CPavletListUI* list = BuildList(30, L"pageturning=\"true\"");
  m_manager.Paint();
  ASSERT_NE(list->PageBar(), nullptr);
  EXPECT_TRUE(list->PageBar()->IsVisible());
  DuiLib::CControlUI* up = list->PageBar()->FindSubControl(L"page_up");
  DuiLib::CControlUI* down = list->PageBar()->FindSubControl(L"page_down");
  ASSERT_TRUE(up && down);
  EXPECT_EQ(list->GetItemAt(list->GetCount() - 1), list->PageBar()) << "the bar stays last";
  const RECT body = list->GetList()->GetPos();
  EXPECT_EQ(list->PageBar()->GetPos().bottom, body.bottom);
  // One click moves by the height of the list's body. That is not the end of 900 pixels of rows,
  // yet the down button already gives way to the up button.
  m_manager.SendNotify(down, L"click");
  EXPECT_EQ(list->GetScrollPos().cy, body.bottom - body.top);
  EXPECT_TRUE(up->IsVisible());
  EXPECT_FALSE(down->IsVisible());
  list->SetScrollPos({0, 40});
  EXPECT_TRUE(up->IsVisible()) << "between the ends nothing changes";
  list->SetScrollPos(list->GetScrollRange());
  EXPECT_TRUE(up->IsVisible());
  EXPECT_FALSE(down->IsVisible());
  // The list is at its far end here and still lands on 0, which is more than one page away: the up
  // button goes straight to the top.
  m_manager.SendNotify(up, L"click");
  EXPECT_EQ(list->GetScrollPos().cy, 0);
  EXPECT_FALSE(up->IsVisible());
  EXPECT_TRUE(down->IsVisible());
}

TEST_F(ListControlsTest, TheShadowFollowsThePanelAndOutsideTextInRowsShowsAsItStands) {
  CPavletListUI* list = BuildList(1, L"normalshadow=\"s.png\"");
  BroadcastEvent(event_id::kGroupExplorerVisible, 1, 0);
  EXPECT_TRUE(list->IsShadowOn());
  BroadcastEvent(event_id::kGroupExplorerVisible, 0, 0);
  EXPECT_FALSE(list->IsShadowOn());

  auto* row = new DuiLib::CListContainerElementUI;
  // The row joins the list before its text is set, because whether braces are escaped depends on
  // the list showing markup. A plain container element is accepted as a row too.
  ASSERT_TRUE(list->Add(row));
  DuiLib::SetOutsideText(row, L"{c #FF0000}x");
  EXPECT_EQ(row->GetText().Str(), L"{{c #FF0000}x") << "the list's rows show markup";
  auto* label = new DuiLib::CLabelUI;
  DuiLib::SetOutsideText(label, L"{c #FF0000}x");
  EXPECT_EQ(label->GetText().Str(), L"{c #FF0000}x");
  // The same label now reads markup, so the opening brace is doubled to be shown as text.
  label->SetShowHtml(true);
  DuiLib::SetOutsideText(label, L"{f 180000}y");
  EXPECT_EQ(label->GetText().Str(), L"{{f 180000}y");
  delete label;
}

}  // namespace
