// A long tile grid on a manager without a window: a paint reaches only the
// children in view, in their order; a card that only moved keeps its
// children where a fresh layout puts them, and one whose text, size or
// children changed is laid out afresh; a label keeps its text's layout and
// still draws exactly what a fresh label draws after a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/dui/container_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/tile_layout_ui.h"

namespace {

using DuiLib::CControlUI;

// Writes its id to a shared log each time it is asked to paint, then paints as a plain control.
// The log thus gives both which children a paint reached and in what order. The log is borrowed
// and has to outlive the control.
class CPaintRecorder : public CControlUI {
 public:
  CPaintRecorder(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
  void DoPaint(HDC hDC, const RECT& rcPaint) override {
    m_log->push_back(m_id);
    CControlUI::DoPaint(hDC, rcPaint);
  }

 private:
  std::vector<int>* m_log;
  int m_id;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a row from 0
// to 20 and a view starting at 20 give false.
bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// One grid set-up and scroll place. The fields are independent switches, and -1 or 0 turns one
// off, as child 0 is a valid index.
struct PaintCase {
  const char* name;
  int scroll;         // a share of the scroll range, in percent
  int floatAt;        // the child that floats at the grid's top-left, -1 for none
  int hiddenEvery;    // every n-th child hidden, 0 for none
  int reachingUp;     // a child that reaches 30 pixels above its cell, -1 for none
  bool tallerCells;   // cells as high as their children, every third one taller
};

// The numbers are tied to the grid's sizes. With four 50-wide cells in a row, child 162 belongs to
// row 40, which starts 800 pixels down; at 37 percent that row lies just below the view, and only
// the 30 pixels it reaches upwards are seen. Changing the child count, cell size or insets means
// choosing these again.
const PaintCase kPaintCases[] = {
    {"the top of the grid", 0, -1, 0, -1, false},
    {"the middle of the grid", 50, -1, 0, -1, false},
    {"the end of the grid", 100, -1, 0, -1, false},
    {"a float child among the rows", 40, 5, 0, -1, false},
    {"hidden children keep no cell", 30, -1, 7, -1, false},
    {"a child reaching into the row above", 37, -1, 0, 162, false},
    {"cells of their children's heights", 45, -1, 0, -1, true},
};

TEST(GridPlacementTest, APaintReachesOnlyTheChildrenInViewInTheirOrder) {
  constexpr int kChildren = 400;
  for (const PaintCase& test : kPaintCases) {
    SCOPED_TRACE(test.name);
    // Declared before the manager so that it is destroyed after it, since the recorders keep a
    // pointer to it.
    std::vector<int> log;
    DuiLib::CPaintManagerUI manager;
    manager.SetInitSize(200, 100);
    auto* grid = new DuiLib::CTileLayoutUI;
    grid->EnableScrollBar(true);
    // A cell height of 0 leaves the height to the children, which the 45 and 20 pixel heights
    // below then make uneven.
    grid->SetItemSize({50, test.tallerCells ? 0 : 20});
    grid->SetInset({0, 3, 0, 2});
    std::vector<CControlUI*> children;
    for (int i = 0; i < kChildren; ++i) {
      auto* child = new CPaintRecorder(&log, i);
      child->SetBkColor(0xFF102030 + static_cast<DWORD>(i));
      if (test.tallerCells) child->SetFixedHeight(i % 3 == 0 ? 45 : 20);
      if (i == test.floatAt) child->SetFloatPos({0, 0, 30, 10});
      if (test.hiddenEvery > 0 && i % test.hiddenEvery == 0) child->SetVisible(false);
      // The negative top padding lifts the child's top edge 30 pixels above its cell.
      if (i == test.reachingUp) child->SetPadding({0, -30, 0, 0});
      grid->Add(child);
      children.push_back(child);
    }
    manager.AttachDialog(grid);
    // The first paint does the layout, without which there would be no scroll range to take a
    // percentage of.
    manager.Paint();
    grid->SetScrollPos({0, grid->GetScrollRange().cy * test.scroll / 100});
    manager.Paint();  // lays out at the new place first
    // Drops what the first two paints logged, so that only a paint with the layout already settled
    // is judged.
    log.clear();
    manager.Paint();

    // The view without the grid's insets of 3 above and 2 below; a child lying wholly in an inset
    // counts as out of view.
    const RECT inner{grid->GetPos().left, grid->GetPos().top + 3, grid->GetPos().right, grid->GetPos().bottom - 2};
    std::vector<int> shown;
    // The expected list comes from testing every child in index order, with no shortcut by rows.
    // Comparing whole vectors therefore catches a child left out, one painted needlessly, one
    // painted twice and a wrong order.
    for (int i = 0; i < kChildren; ++i) {
      if (children[i]->IsVisible() && Overlaps(children[i]->GetPos(), inner)) shown.push_back(i);
    }
    EXPECT_EQ(log, shown);
    if (test.reachingUp >= 0) {
      // Its cell starts below the view; only the part above reaches into it.
      EXPECT_TRUE(Overlaps(children[test.reachingUp]->GetPos(), inner));
      // Adding the 30 pixels back gives the top of the cell itself. If this fails, the case no
      // longer tests a child whose cell is out of view.
      EXPECT_GE(children[test.reachingUp]->GetPos().top + 30, inner.bottom);
    }
  }
}

// Plain pointers into one row of the grid, so a copy of a Card refers to the same controls.
struct Card {
  DuiLib::CHorizontalLayoutUI* row;
  DuiLib::CLabelUI* title;
  CControlUI* tail;
};

Card MakeCard(int index) {
  Card card{new DuiLib::CHorizontalLayoutUI, new DuiLib::CLabelUI, new CControlUI};
  // The title's width follows its text, so a longer text or a larger font has to push the tail to
  // the right.
  card.title->SetAutoCalcWidth(true);
  card.title->SetText((L"Card " + std::to_wstring(index)).c_str());
  auto* inner = new DuiLib::CHorizontalLayoutUI;  // a layout inside the card moves along with it
  inner->SetFixedWidth(40);
  inner->Add(new CControlUI);
  card.row->Add(card.title);
  card.row->Add(card.tail);
  // Added last, as item 2 of the row: the inner layout case below finds it by that index.
  card.row->Add(inner);
  return card;
}

// Lists the control first and then its descendants in child order, so two lists taken from an
// unchanged tree match entry by entry.
void Collect(CControlUI* control, std::vector<RECT>* rects) {
  rects->push_back(control->GetPos());
  if (auto* container = static_cast<DuiLib::CContainerUI*>(control->GetInterface(L"Container"))) {
    for (CControlUI* item : container->Items()) Collect(item, rects);
  }
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom) {
      return false;
    }
  }
  return true;
}

// What the card holds against a layout made afresh at the card's place.
void ExpectLaidOutAsAfresh(Card card) {
  std::vector<RECT> now;
  Collect(card.row, &now);
  card.row->SetPos(card.row->GetPos(), false);
  std::vector<RECT> afresh;
  Collect(card.row, &afresh);
  EXPECT_TRUE(SameRects(now, afresh));
}

struct ChangeCase {
  const char* name;
  void (*change)(DuiLib::CTileLayoutUI& grid, Card& card);
  bool whileAway;  // changed while scrolled out of view
};

// The names are more than labels: the test looks for "title" in them to decide whether the tail
// must have moved, so a renamed case can lose that check.
const ChangeCase kChanges[] = {
    {"only scrolled away and back", [](DuiLib::CTileLayoutUI&, Card&) {}, true},
    {"a longer title while away",
     [](DuiLib::CTileLayoutUI&, Card& card) { card.title->SetText(L"A much longer title"); }, true},
    {"a longer title in view",
     [](DuiLib::CTileLayoutUI&, Card& card) { card.title->SetText(L"A much longer title"); }, false},
    {"another font in view", [](DuiLib::CTileLayoutUI&, Card& card) { card.title->SetFont(1); }, false},
    {"wider cells while away", [](DuiLib::CTileLayoutUI& grid, Card&) { grid.SetItemSize({190, 30}); }, true},
    {"a hidden tail in view", [](DuiLib::CTileLayoutUI&, Card& card) { card.tail->SetVisible(false); }, false},
    {"a wider inner layout while away",
     [](DuiLib::CTileLayoutUI&, Card& card) { card.row->GetItemAt(2)->SetFixedWidth(70); }, true},
};

TEST(GridPlacementTest, ACardThatOnlyMovedKeepsItsLayoutAndAChangedOneIsLaidOutAfresh) {
  for (const ChangeCase& test : kChanges) {
    SCOPED_TRACE(test.name);
    DuiLib::CPaintManagerUI manager;
    manager.SetInitSize(200, 100);
    manager.AddFont(1, L"Sans", 22, true, false, false, false);
    auto* grid = new DuiLib::CTileLayoutUI;
    grid->EnableScrollBar(true);
    grid->SetItemSize({180, 30});
    std::vector<Card> cards;
    for (int i = 0; i < 40; ++i) {
      cards.push_back(MakeCard(i));
      grid->Add(cards.back().row);
    }
    manager.AttachDialog(grid);
    manager.Paint();
    Card& card = cards[1];
    const RECT tailBefore = card.tail->GetPos();

    // Card 1 covers 30 to 60 in the grid's content, so at 400 it is far above the 100 pixel view.
    grid->SetScrollPos({0, 400});
    manager.Paint();
    // A change made here meets a card out of view; the paint after scrolling back has to notice
    // it.
    if (test.whileAway) test.change(*grid, card);
    grid->SetScrollPos({0, 10});
    manager.Paint();
    // Here the card has already been painted back in view, so the change needs a paint of its own.
    if (!test.whileAway) {
      test.change(*grid, card);
      manager.Paint();
    }

    // One 180-wide cell fits in a row, so card 1 starts 30 down and, scrolled by 10, stands 20
    // below the grid's top.
    EXPECT_EQ(card.row->GetPos().top, grid->GetPos().top + 30 - 10);
    ExpectLaidOutAsAfresh(card);
    // The next card is checked too, since a change to one card must not disturb its neighbour.
    ExpectLaidOutAsAfresh(cards[2]);
    if (std::string(test.name).find("title") != std::string::npos) {
      EXPECT_GT(card.tail->GetPos().left, tailBefore.left) << "the tail makes room for the longer title";
    }
  }
}

// Returns the bytes of the PNG, so two drawings can be compared whole. It uses EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
std::string Capture(DuiLib::CPaintManagerUI& manager, const std::filesystem::path& file) {
  EXPECT_TRUE(manager.CaptureToPng(file.wstring().c_str()));
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct LabelChange {
  const char* name;
  void (*change)(DuiLib::CLabelUI& label);
};

// Both the kept and the fresh label start from here, so that the change under test is the only
// thing that could tell them apart.
void SetUpLabel(DuiLib::CLabelUI& label) {
  label.SetText(L"Photosynthesis in leaves");
  label.SetAttribute(L"endellipsis", L"true");
  label.SetTextColor(0xFF000000);
  label.SetFixedWidth(180);
}

const LabelChange kLabelChanges[] = {
    {"its text", [](DuiLib::CLabelUI& label) { label.SetText(L"Cells and tissues"); }},
    {"its font", [](DuiLib::CLabelUI& label) { label.SetFont(1); }},
    {"its width", [](DuiLib::CLabelUI& label) { label.SetFixedWidth(90); }},
    {"its alignment", [](DuiLib::CLabelUI& label) { label.SetAttribute(L"align", L"right"); }},
};

TEST(GridPlacementTest, ALabelDrawnAgainAfterAChangeDrawsWhatAFreshLabelDraws) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("grid-placement-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The label comes back through a reference to the pointer. Font 1 is registered with each
  // manager, as the font case needs it in both.
  auto open = [](DuiLib::CPaintManagerUI& manager, DuiLib::CLabelUI*& label) {
    manager.SetInitSize(220, 40);
    manager.AddFont(1, L"Sans", 20, true, false, false, false);
    auto* row = new DuiLib::CHorizontalLayoutUI;
    row->SetBkColor(0xFFFFFFFF);
    label = new DuiLib::CLabelUI;
    SetUpLabel(*label);
    row->Add(label);
    manager.AttachDialog(row);
  };
  for (const LabelChange& test : kLabelChanges) {
    SCOPED_TRACE(test.name);
    DuiLib::CPaintManagerUI kept;
    DuiLib::CLabelUI* label = nullptr;
    open(kept, label);
    const std::string before = Capture(kept, folder / "before.png");
    // The second drawing may reuse the text layout kept from the first and has to match it byte
    // for byte.
    EXPECT_TRUE(Capture(kept, folder / "again.png") == before) << "drawn again unchanged";
    test.change(*label);
    const std::string after = Capture(kept, folder / "after.png");

    DuiLib::CPaintManagerUI fresh;
    DuiLib::CLabelUI* freshLabel = nullptr;
    open(fresh, freshLabel);
    // Changed before this manager's first capture, so no drawing of the old state precedes it.
    test.change(*freshLabel);
    EXPECT_TRUE(after == Capture(fresh, folder / "fresh.png")) << "the changed label draws as a fresh one";
    // Without this, a change that had no effect on either label would pass the comparison above.
    EXPECT_FALSE(after == before) << "the change shows";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
