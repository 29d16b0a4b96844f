// Layout rules on a manager without a window (its initial size is the client area).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"

namespace {

// One row of the table below: `markup` is built in a client area of 200 x 100, and the control
// named `probe` must end up at `expected`, given as left, top, right, bottom.
struct RuleCase {
  const char* name;
  const wchar_t* markup;
  const wchar_t* probe;
  RECT expected;
};

// How some of the numbers come about: the auto-height list is 2 + 20 + 4 + (1 + 30) + 2 = 59 high,
// since its hidden row adds neither its 50 nor another gap. The stacked lists put b at 32 to 32 +
// 44 = 76. In the scrolled column, 80 + 80 in a view of 100 leaves a range of 60, so b moves from
// 80 to 20. In the scrolled row, 150 + 150 in 200 leaves 100, so b moves from 150 to 50.
const RuleCase kRules[] = {
    {"max height caps a shared height",
     L"<VerticalLayout><Control name=\"a\" maxheight=\"30\"/><Control name=\"b\"/></VerticalLayout>", L"a",
     {0, 0, 200, 30}},
    {"min height raises a fixed one",
     L"<VerticalLayout><Control name=\"a\" height=\"5\" minheight=\"20\"/></VerticalLayout>", L"a", {0, 0, 200, 20}},
    {"a hidden child takes no room",
     L"<HorizontalLayout><Control width=\"50\" visible=\"false\"/><Control name=\"b\" width=\"40\"/></HorizontalLayout>",
     L"b", {0, 0, 40, 100}},
    {"a fixed width across a vertical layout",
     L"<VerticalLayout><Control name=\"a\" width=\"60\" height=\"10\" padding=\"5,5,0,0\"/></VerticalLayout>", L"a",
     {5, 5, 65, 15}},
    {"a label sized to its text leaves the rest to the next",
     L"<HorizontalLayout><Label autocalcwidth=\"true\" text=\"\" textpadding=\"3,0,4,0\"/><Control name=\"b\"/>"
     L"</HorizontalLayout>",
     L"b", {7, 0, 200, 100}},
    {"an auto-height list is as high as its shown rows",
     L"<VerticalLayout><List autoheight=\"true\" inset=\"0,2,0,2\" childpadding=\"4\"><ListContainerElement height=\"20\"/>"
     L"<ListContainerElement height=\"30\" padding=\"0,1,0,0\"/><ListContainerElement height=\"50\" visible=\"false\"/></List>"
     L"<Control name=\"b\"/></VerticalLayout>",
     L"b", {0, 59, 200, 100}},
    {"auto-height lists stacked in a column leave the rest to a shared sibling",
     L"<VerticalLayout><List autoheight=\"true\"><ListContainerElement height=\"32\"/></List>"
     L"<List autoheight=\"true\"><ListContainerElement name=\"b\" height=\"44\"/></List><Control/></VerticalLayout>",
     L"b", {0, 32, 200, 76}},
    {"scrolled content moves up and stops at its end",
     L"<VerticalLayout name=\"list\" vscrollbar=\"true\"><Control height=\"80\"/><Control name=\"b\" height=\"80\"/>"
     L"</VerticalLayout>",
     L"b", {0, 20, 200, 100}},
    {"scrolled content moves left and stops at its end",
     L"<HorizontalLayout name=\"list\" hscrollbar=\"true\"><Control width=\"150\"/><Control name=\"b\" width=\"150\"/>"
     L"</HorizontalLayout>",
     L"b", {50, 0, 200, 100}},
};

TEST(LayoutRulesTest, SizesPaddingVisibilityAndScrolling) {
  for (const RuleCase& rule : kRules) {
    SCOPED_TRACE(rule.name);
    DuiLib::CPaintManagerUI manager;
    manager.SetInitSize(200, 100);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(rule.markup, nullptr, nullptr, &manager);
    ASSERT_NE(root, nullptr);
    manager.AttachDialog(root);
    // Positions and scroll ranges are read only after a paint, which carries out the pending
    // layout.
    manager.Paint();
    // Only rules whose root is named "list" are scrolled; the others go straight to the
    // comparison.
    if (auto* list = static_cast<DuiLib::CContainerUI*>(root->GetInterface(L"Container"));
        list && list->GetName() == L"list") {
      const bool across = list->GetInterface(L"HorizontalLayout") != nullptr;
      EXPECT_EQ(list->GetScrollRange().cx, across ? 100 : 0);
      EXPECT_EQ(list->GetScrollRange().cy, across ? 0 : 60);
      // Beyond the range on both axes on purpose: the position must stop at the end of the
      // content, and an axis without a range must stay at 0.
      list->SetScrollPos({500, 500});
      // Painted again so that the children stand at their scrolled places before the probe is
      // read.
      manager.Paint();
    }
    RECT got = manager.FindControl(rule.probe)->GetPos();
    EXPECT_EQ(got.left, rule.expected.left);
    EXPECT_EQ(got.top, rule.expected.top);
    EXPECT_EQ(got.right, rule.expected.right);
    EXPECT_EQ(got.bottom, rule.expected.bottom);
  }
}

// The name must exist in the attached tree, because the found control is used at once.
void ExpectAt(DuiLib::CPaintManagerUI& manager, const wchar_t* name, RECT expected) {
  const RECT got = manager.FindControl(name)->GetPos();
  EXPECT_EQ(got.left, expected.left);
  EXPECT_EQ(got.top, expected.top);
  EXPECT_EQ(got.right, expected.right);
  EXPECT_EQ(got.bottom, expected.bottom);
}

// Children are placed at their scrolled places in one pass, nested ones with them; when the content
// then shrinks below the scroll position, the position follows the range and the children come back.
TEST(LayoutRulesTest, AScrolledListPlacesNestedChildrenAndFollowsAShrinkingRange) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(200, 100);
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* root = builder.Create(
      L"<VerticalLayout name=\"list\" vscrollbar=\"true\"><Control name=\"a\" height=\"80\"/>"
      L"<VerticalLayout height=\"80\" inset=\"5,5,5,5\"><Control name=\"b\" height=\"30\"/></VerticalLayout>"
      L"</VerticalLayout>",
      nullptr, nullptr, &manager);
  ASSERT_NE(root, nullptr);
  manager.AttachDialog(root);
  manager.Paint();
  auto* list = static_cast<DuiLib::CContainerUI*>(root);
  // The content is 80 + 80 = 160 high in a view of 100, so 500 is cut to 60.
  list->SetScrollPos({0, 500});
  manager.Paint();
  EXPECT_EQ(list->GetScrollPos().cy, 60);
  // The nested box starts at 80 - 60 = 20, and its inset of 5 puts b at 25 to 55.
  ExpectAt(manager, L"b", {5, 25, 195, 55});

  // Without a, the remaining 80 fit into 100: the range drops to 0, the position of 60 is no
  // longer valid, and b returns to the inset at 5.
  manager.FindControl(L"a")->SetVisible(false);
  manager.Paint();
  EXPECT_EQ(list->GetScrollRange().cy, 0);
  EXPECT_EQ(list->GetScrollPos().cy, 0);
  ExpectAt(manager, L"b", {5, 5, 195, 35});
}

// A control that counts how often a layout places it.
class CCountedControl : public DuiLib::CControlUI {
 public:
  // The counter belongs to the caller and must outlive the control.
  explicit CCountedControl(int* placements) : m_placements(placements) {}
  void SetPos(RECT rc, bool needInvalidate) override {
    ++*m_placements;
    // The base call still does the placing, so counting does not alter the layout.
    DuiLib::CControlUI::SetPos(rc, needInvalidate);
  }

 private:
  int* m_placements;
};

// In one column the cards are 400 * 50 = 20000 px high, in two columns 10000, so the test's
// farthest scroll, to 9000, lies within the range of both.
constexpr int kListCards = 400;
constexpr int kCardHeight = 50;

// A list of cards 50 px high, each a coloured body over a counted bar and a numbered label.
DuiLib::CContainerUI* FillList(DuiLib::CContainerUI* list, int* placements) {
  list->EnableScrollBar(true);
  for (int i = 0; i < kListCards; ++i) {
    auto* card = new DuiLib::CVerticalLayoutUI;
    card->SetFixedHeight(kCardHeight);
    // The product wraps as unsigned, and its low 24 bits become the colour under full alpha; card
    // 1 gets 0xFF3779B1. As the multiplier is odd, all 400 cards differ in colour, so a wrong card
    // in view changes the captured picture.
    card->SetBkColor(0xFF000000u | static_cast<DWORD>(i * 2654435761u & 0xFFFFFF));
    auto* bar = new CCountedControl(placements);
    bar->SetFixedHeight(20);
    bar->SetBkColor(0xFF336699);
    card->Add(bar);
    auto* label = new DuiLib::CLabelUI;
    label->SetText((L"card " + std::to_wstring(i)).c_str());
    card->Add(label);
    list->Add(card);
  }
  return list;
}

// Returns the bytes of the PNG so that two pictures can be compared as strings. The process id and
// `name` in the file name keep parallel runs and the two captures of one test apart.
std::string Captured(DuiLib::CPaintManagerUI& manager, const char* name) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     (std::string("orva-layout-") + std::to_string(getpid()) + "-" + name + ".png");
  // An ASSERT cannot stand here, because it needs a function returning void. If no file was
  // written, the result is an empty string.
  EXPECT_TRUE(manager.CaptureToPng(file.wstring().c_str()));
  std::ifstream in(file, std::ios::binary);
  // Without the extra parentheses this line would declare a function.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

// A window 200 x 100 showing one such list, painted once.
struct SShownList {
  // The manager is declared before the list and so is constructed first. The list is filled before
  // it is attached, and the first paint meets the complete tree.
  SShownList(DuiLib::CContainerUI* made, int* placements) : list(FillList(made, placements)) {
    manager.SetInitSize(200, 100);
    manager.AttachDialog(list);
    manager.Paint();
  }
  // Paints before returning, so the caller can read the placement count straight away.
  void ScrollTo(LONG at) {
    list->SetScrollPos({0, at});
    manager.Paint();
  }
  DuiLib::CPaintManagerUI manager;
  DuiLib::CContainerUI* list;
};

// A long list lays out only the cards in its view, also while it scrolls
// far and back, and what it then shows is what a list scrolled straight
// there shows; for the linear and the tile layout alike.
TEST(LayoutRulesTest, CardsOutOfViewAreLeftOutAndAListScrolledBackShowsAsIfScrolledStraightThere) {
  // A view 100 px high shows parts of three rows of cards.
  constexpr int kRowsInView = 3;
  const struct {
    const char* name;
    int columns;
    // Makes a new, empty layout per call, as each case needs two: one scrolled about and one
    // scrolled straight.
    std::function<DuiLib::CContainerUI*()> make;
  } layouts[] = {
      {"vertical", 1, [] { return new DuiLib::CVerticalLayoutUI; }},
      {"tiles", 2, [] {
         auto* tiles = new DuiLib::CTileLayoutUI;
         tiles->SetColumns(2);
         return tiles;
       }},
  };
  for (const auto& [name, columns, make] : layouts) {
    SCOPED_TRACE(name);
    int placements = 0;
    SShownList shown(make(), &placements);
    EXPECT_LE(placements, kRowsInView * columns) << "only the cards in view are laid out";
    // Drops the placements of the first paint, so that the next limit covers the scrolls alone.
    placements = 0;
    // Ends at 120, where the view spans 120 to 220 and cuts rows 2 to 4 (100 to 250), which are
    // the three rows of the limit.
    for (LONG at : {5000, 9000, 120}) shown.ScrollTo(at);
    // That allows 18 placements for the column and 36 for the tiles, far below the 400 cards.
    EXPECT_LE(placements, 3 * 2 * kRowsInView * columns)
        << "each of the three scrolls lays out the cards it shows and the ones it moved away";
    const std::string scrolledBack = Captured(shown.manager, "back");

    int freshPlacements = 0;
    SShownList straight(make(), &freshPlacements);
    straight.ScrollTo(120);
    // A card left at an old place by the far scrolls would make the two pictures differ.
    EXPECT_EQ(scrolledBack, Captured(straight.manager, "straight"));
  }
}

}  // namespace
