// The ends of batch-loaded lists: where the tile grid puts its more box, and
// what the growing list counts and shows.
#include <gtest/gtest.h>

#include <fstream>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

// Each test opens a real window, adds a tile grid or a growing list to its root layout, and checks
// what the toolkit made of it. Box positions are read after a Paint, which lays the controls out
// first. The grid tests follow the more box through placing, clicking and removal, while the list
// test compares the raw child count with the count of real items. Each test destroys its window at
// the end, after its last look at the controls.
class MoreButtonLayoutsTest : public orva::test::ProgramFolderTest {
 protected:
  // The language is loaded as well as the resource path because the growing list's caption is
  // compared with its English text.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  }
};

// A window whose skin is a plain layout; the test puts its list into it.
class CListWindow : public orva::test::CProgramWindow {
 public:
  CListWindow() : CProgramWindow(L"<Window size=\"1200,800\"><VerticalLayout name=\"root\"/></Window>") {}
};

// With three columns, the index the box would get decides its place. Seven tiles fill indexes 0 to
// 6, and 7 % 3 = 1 would put the box beside the seventh tile, so it goes below that row. Its top
// is then 378: two rows make 200, the third adds 100, and 78 more follow, the same number as the
// box's height. With six tiles 6 % 3 = 0, so the box starts the third row at 200.
TEST_F(MoreButtonLayoutsTest, TheMoreBoxStartsARowOrGoesBelowTheRowItWouldShare) {
  struct Case {
    int tiles;
    LONG expectedLeft;
    LONG expectedTop;  // with tiles of 100 in rows of 100
  } cases[] = {
      {7, 0, 200 + 100 + 78},  // index 7: below the seventh tile's row
      {6, 0, 200},             // index 6: starts the third row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiles);
    CListWindow window;
    ASSERT_NE(window.Open(1200, 800), nullptr);
    auto* root = static_cast<DuiLib::CContainerUI*>(window.Find(L"root"));
    auto* grid = new CTileWithButtonLayoutUI;
    grid->SetColumns(3);
    root->Add(grid);
    for (int i = 0; i < c.tiles; ++i) {
      auto* tile = new DuiLib::CControlUI;
      tile->SetFixedHeight(100);
      grid->Add(tile);
    }
    grid->AddMoreButton();
    int painted = 0;
    // The handler counts and then returns true through the comma operator. A box painted once as a
    // row's child and once on its own would give 2.
    grid->MoreContainer()->OnPostPaint += DuiLib::CDelegate(&painted, [&painted](void*) { return ++painted, true; });
    window.GetPaintManager().Paint();
    EXPECT_EQ(painted, 1) << "painted once where it lies, apart from the rows";
    const RECT box = grid->MoreContainer()->GetPos();
    EXPECT_EQ(box.left, c.expectedLeft);
    EXPECT_EQ(box.top, c.expectedTop);
    EXPECT_EQ(box.right - box.left, 385);
    EXPECT_EQ(box.bottom - box.top, 78);
    EXPECT_EQ(grid->MoreContainer()->GetName().Str(), L"DynamicMoreContainer");
    DestroyWindow(window);
  }
}

TEST_F(MoreButtonLayoutsTest, EachClickOnTheMoreButtonFiresOnceAndStopLoadingHidesTheAnimation) {
  CListWindow window;
  ASSERT_NE(window.Open(1200, 800), nullptr);
  auto* grid = new CTileWithButtonLayoutUI;
  static_cast<DuiLib::CContainerUI*>(window.Find(L"root"))->Add(grid);
  grid->AddMoreButtonEx2();
  int clicks = 0;
  grid->OnMoreClick += DuiLib::CDelegate(this, [&](void*) {
    ++clicks;
    return true;
  });
  window.GetPaintManager().Paint();
  const RECT box = grid->MoreContainer()->GetPos();
  EXPECT_EQ(box.right - box.left, 180);
  // The point is half way across the box, 90 of its 180 pixels, and 25 down. It is taken after
  // Paint, since before the layout the box has no useful position.
  const LPARAM at = MAKELPARAM(box.left + 90, box.top + 25);
  // Two full rounds of move, press and release must give exactly 2 clicks. A handler that fired
  // twice per click would give 4.
  for (int i = 0; i < 2; ++i) {
    SendMessage(window, WM_MOUSEMOVE, 0, at);
    SendMessage(window, WM_LBUTTONDOWN, 1, at);
    SendMessage(window, WM_LBUTTONUP, 0, at);
  }
  EXPECT_EQ(clicks, 2);
  // The panel is shown by hand first, so that its being hidden afterwards can be put down to
  // StopLoading.
  grid->LoadingPanel()->SetVisible(true);
  grid->StopLoading();
  EXPECT_FALSE(grid->LoadingPanel()->IsVisible());
  DestroyWindow(window);
}

// The box can go in two ways, with the whole content or by itself, and in both the grid must drop
// its stored pointer. The Paint after each removal would touch a dead control if it did not.
TEST_F(MoreButtonLayoutsTest, AMoreBoxRemovedWithTheTilesIsForgottenAndCanBeAddedAgain) {
  CListWindow window;
  ASSERT_NE(window.Open(1200, 800), nullptr);
  auto* grid = new CTileWithButtonLayoutUI;
  static_cast<DuiLib::CContainerUI*>(window.Find(L"root"))->Add(grid);
  grid->Add(new DuiLib::CControlUI);
  grid->AddMoreButtonEx();
  grid->RemoveAll();
  EXPECT_EQ(grid->MoreContainer(), nullptr);
  window.GetPaintManager().Paint();  // a layout after the removal reaches no box that is gone
  grid->AddMoreButtonEx();
  grid->Remove(grid->MoreContainer());
  EXPECT_EQ(grid->MoreContainer(), nullptr);
  // The loading panel is forgotten together with the box.
  EXPECT_EQ(grid->LoadingPanel(), nullptr);
  window.GetPaintManager().Paint();
  DestroyWindow(window);
}

TEST_F(MoreButtonLayoutsTest, AGrowingListCountsItsItemsWithoutTheGrowRow) {
  CListWindow window;
  ASSERT_NE(window.Open(1200, 800), nullptr);
  auto* list = new CGrowVerticalLayoutUI;
  list->SetGrowing();  // no grow row yet: nothing happens
  static_cast<DuiLib::CContainerUI*>(window.Find(L"root"))->Add(list);
  for (int i = 0; i < 5; ++i) list->Add(new DuiLib::CControlUI);
  list->CreateGrowButton();
  ASSERT_NE(list->GrowRow(), nullptr);
  // The grow row is an ordinary child, so GetCount gives 5 + 1 = 6, while the item count and the
  // sort size leave it out.
  EXPECT_EQ(list->GetCount(), 6);
  EXPECT_EQ(list->GetItemCount(), 5);
  EXPECT_EQ(list->OnResolveSortSize().cy, 5);

  // Called again after more items: the row goes back to the end.
  list->Add(new DuiLib::CControlUI);
  // The sixth item was added behind the row, which stood at index 5. This call moves the row to
  // index 6 and makes no second one, so the item count is 6.
  list->CreateGrowButton();
  EXPECT_EQ(list->GetItemAt(list->GetCount() - 1), list->GrowRow());
  EXPECT_EQ(list->GetItemCount(), 6);

  // The lookups start from the grow row, so they search its parts and not the rest of the window.
  DuiLib::CControlUI* growing = window.GetPaintManager().FindSubControlByName(list->GrowRow(), L"grow_lay");
  DuiLib::CControlUI* buttons = window.GetPaintManager().FindSubControlByName(list->GrowRow(), L"btn_lay");
  auto* gif = static_cast<CGifAnimUI*>(window.GetPaintManager().FindSubControlByName(list->GrowRow(), L"growing"));
  list->SetGrowing();
  EXPECT_TRUE(growing->IsVisible());
  EXPECT_FALSE(buttons->IsVisible());
  EXPECT_TRUE(gif->IsPlaying());
  list->ClearGrowing();
  EXPECT_FALSE(growing->IsVisible());
  EXPECT_FALSE(gif->IsPlaying());
  list->UpdateGrowText();
  EXPECT_EQ(window.GetPaintManager().FindSubControlByName(list->GrowRow(), L"btn_grow")->GetText().Str(),
            L"Show more");

  list->RemoveAll();
  EXPECT_EQ(list->GrowRow(), nullptr);
  // The count is 0 and not -1: once the row is gone, nothing may be subtracted for it.
  EXPECT_EQ(list->GetItemCount(), 0);
  DestroyWindow(window);
}

}  // namespace
