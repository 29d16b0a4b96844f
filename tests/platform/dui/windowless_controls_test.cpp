// Lists, sliders, edits, text measures and trees on a manager without a window:
// clicks and keys arrive as the window messages the manager serves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/dui/rich_edit_ui.h"
#include "platform/dui/slider_ui.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/tree_node_ui.h"
#include "platform/dui/tree_view_ui.h"
#include "platform/win/messages.h"

namespace {

// Keeps the notices in the order they came. The type is copied into a string of its own, while the
// sender stays a plain pointer, good for comparing as long as the control lives.
struct Recorder : DuiLib::INotifyUI {
  struct Seen {
    std::wstring type;
    DuiLib::CControlUI* sender;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Seen> seen;
  void Notify(DuiLib::TNotifyUI& msg) override { seen.push_back({msg.sType.Str(), msg.pSender, msg.wParam, msg.lParam}); }
};

// The messages go straight into the manager's MessageHandler, so their effects can be checked as
// soon as the call returns, without pumping a queue. The six rows cover the cases the tests need:
// r2 is disabled, r3 is a container with a label of its own, and together they are taller than the
// 100-pixel view.
class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.SetInitSize(200, 100);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(
        L"<List name=\"list\" itemselectedbkcolor=\"#FF00FF00\">"
        L"<ListLabelElement name=\"r0\" text=\"zero\"/><ListLabelElement name=\"r1\" text=\"one\"/>"
        L"<ListLabelElement name=\"r2\" text=\"two\" enabled=\"false\"/>"
        L"<ListContainerElement name=\"r3\" height=\"24\"><Label name=\"inner\" text=\"three\"/></ListContainerElement>"
        L"<ListLabelElement name=\"r4\" text=\"four\"/><ListLabelElement name=\"r5\" text=\"five\"/>"
        L"</List>",
        nullptr, nullptr, &manager);
    ASSERT_NE(root, nullptr);
    manager.AttachDialog(root);
    manager.AddNotifier(&recorder);
    // Rows have usable positions only after a layout, which this paint brings about; Click and the
    // tests read them right away.
    manager.Paint();
    list = static_cast<DuiLib::CListUI*>(root->GetInterface(L"List"));
    ASSERT_NE(list, nullptr);
  }
  // Presses and releases at the centre of the named control. The name must exist, as the result of
  // FindControl is used unchecked. The 1 passed with the press is the flag for the left button
  // being down, and the release passes 0.
  void Click(const wchar_t* name) {
    RECT rc = manager.FindControl(name)->GetPos();
    LPARAM at = MAKELPARAM(static_cast<WORD>((rc.left + rc.right) / 2), static_cast<WORD>((rc.top + rc.bottom) / 2));
    LRESULT ignored = 0;
    manager.MessageHandler(WM_LBUTTONDOWN, 1, at, ignored);
    manager.MessageHandler(WM_LBUTTONUP, 0, at, ignored);
  }
  // Walks backwards to the newest notice of that type and returns null if there is none. The
  // pointer leads into the vector, so it holds only until another notice is recorded; the tests
  // ask again after each action.
  const Recorder::Seen* Last(const wchar_t* type) const {
    for (auto it = recorder.seen.rbegin(); it != recorder.seen.rend(); ++it) {
      if (it->type == type) return &*it;
    }
    return nullptr;
  }
  DuiLib::CPaintManagerUI manager;
  Recorder recorder;
  DuiLib::CListUI* list = nullptr;
};

TEST_F(ListTest, AClickSelectsTheRowAndReportsOldAndNewIndex) {
  Click(L"r1");
  ASSERT_NE(Last(L"itemselect"), nullptr);
  // wParam is the newly selected index and lParam the one before, with -1 for no selection. The
  // second click below therefore reports 1 as the old index.
  EXPECT_EQ(Last(L"itemselect")->wParam, 1u);
  EXPECT_EQ(Last(L"itemselect")->lParam, -1);
  EXPECT_EQ(Last(L"itemclick")->sender, manager.FindControl(L"r1"));
  // A click on a row's own child selects the row.
  Click(L"inner");
  EXPECT_EQ(list->GetCurSel(), 3);
  EXPECT_EQ(Last(L"itemselect")->lParam, 1);
  EXPECT_FALSE(static_cast<DuiLib::CListLabelElementUI*>(manager.FindControl(L"r1"))->IsSelected());
}

TEST_F(ListTest, DisabledRowsAndBadIndexesAreRefusedAndRemovalKeepsTheSelectionRight) {
  EXPECT_FALSE(list->SelectItem(2));
  // Index 2 is the disabled row and 99 lies past the end; neither attempt changes the selection
  // from -1.
  EXPECT_FALSE(list->SelectItem(99));
  EXPECT_EQ(list->GetCurSel(), -1);
  ASSERT_TRUE(list->SelectItem(4));
  ASSERT_TRUE(list->RemoveAt(0));
  // The selection follows the row and not the number: r4 moves from index 4 to 3 when r0 goes, and
  // the row's own index is renumbered with it.
  EXPECT_EQ(list->GetCurSel(), 3);
  EXPECT_EQ(static_cast<DuiLib::CListLabelElementUI*>(list->GetItemAt(3))->GetIndex(), 3);
  ASSERT_TRUE(list->RemoveAt(3));
  // Removing the selected row clears the selection and does not pass it on to r5, which takes its
  // place.
  EXPECT_EQ(list->GetCurSel(), -1);
}

// What a list class that follows its rows' area listens to, and the wheel
// over a row reaching the list itself.
struct SBodyWatcher {
  int sizes = 0;
  std::vector<std::wstring> barNotes;
  bool Sized(void*) {
    ++sizes;
    return true;
  }
  bool Noted(void* param) {
    barNotes.push_back(static_cast<DuiLib::TNotifyUI*>(param)->sType.Str());
    return true;
  }
};

TEST_F(ListTest, RowsLiveInTheBodyWhoseSizeAndScrollBarAreHeard) {
  DuiLib::CListBodyUI* body = list->GetList();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(manager.FindControl(L"r0")->GetParent(), body);
  EXPECT_EQ(list->GetItemAt(0), manager.FindControl(L"r0"));
  EXPECT_EQ(list->GetCount(), 6);
  // The delegates are added after the fixture's first paint, so the counts below start from zero.
  SBodyWatcher watcher;
  body->OnSize += DuiLib::MakeDelegate(&watcher, &SBodyWatcher::Sized);
  body->GetVerticalScrollBar()->OnNotify += DuiLib::MakeDelegate(&watcher, &SBodyWatcher::Noted);
  // The new height takes effect only with the layout done in the next paint, which must report the
  // changed size exactly once.
  manager.SetInitSize(200, 90);
  list->NeedUpdate();
  manager.Paint();
  EXPECT_EQ(watcher.sizes, 1);

  const RECT row = manager.FindControl(L"r1")->GetPos();
  LRESULT ignored = 0;
  // The pointer is first moved over the row, so that the wheel turns there and not over the list's
  // empty part.
  manager.MessageHandler(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(row.left + 5), static_cast<WORD>(row.top + 2)),
                         ignored);
  // The wheel's distance sits in the high word: -120, one notch towards the user, becomes
  // 0xFF880000, with no keys in the low word.
  manager.MessageHandler(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<DWORD>(-120) << 16),
                         MAKELPARAM(static_cast<WORD>(row.left + 5), static_cast<WORD>(row.top + 2)), ignored);
  EXPECT_GT(list->GetScrollPos().cy, 0) << "the wheel over a row scrolls the body";
  EXPECT_EQ(watcher.barNotes, std::vector<std::wstring>{L"scroll"});
  list->SetScrollPos({0, 0});
  // Setting the position from code is heard just like the wheel, so a second note follows.
  EXPECT_EQ(watcher.barNotes.size(), 2u);
  EXPECT_EQ(Last(L"scroll")->sender, body->GetVerticalScrollBar());
}

TEST_F(ListTest, SelectingARowBelowTheViewScrollsItIntoView) {
  // If all rows fitted, the checks below would hold without any scrolling.
  ASSERT_GT(list->GetScrollRange().cy, 0);
  ASSERT_TRUE(list->SelectItem(5));
  // The rows take their scrolled positions at the next paint.
  manager.Paint();
  EXPECT_LE(manager.FindControl(L"r5")->GetPos().bottom, 100);
  // r5 is the last row, so bringing it into view means scrolling to the very end.
  EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
}

}  // namespace

namespace {

// Sliders on the same window-less manager: pressing and dragging set the value in steps.
TEST(SliderTest, PressAndDragSetTheValueInSteps) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(100, 20);
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* root = builder.Create(L"<Slider name=\"s\" min=\"0\" max=\"10\" step=\"2\"/>", nullptr, nullptr, &manager);
  ASSERT_NE(root, nullptr);
  manager.AttachDialog(root);
  Recorder recorder;
  manager.AddNotifier(&recorder);
  manager.Paint();
  auto* slider = static_cast<DuiLib::CSliderUI*>(root->GetInterface(L"Slider"));
  ASSERT_NE(slider, nullptr);
  LRESULT ignored = 0;
  // A press at 33 of 100 pixels lies near 3 on the range 0 to 10, and the step of 2 turns that
  // into 4.
  manager.MessageHandler(WM_LBUTTONDOWN, 1, MAKELPARAM(33, 10), ignored);
  EXPECT_EQ(slider->GetValue(), 4);
  // The drag goes on outside the 100-pixel control, and the value stops at the maximum.
  manager.MessageHandler(WM_MOUSEMOVE, 1, MAKELPARAM(250, 10), ignored);
  EXPECT_EQ(slider->GetValue(), 10);
  manager.MessageHandler(WM_LBUTTONUP, 0, MAKELPARAM(250, 10), ignored);
  // After the release a move to the far left must no longer change anything.
  manager.MessageHandler(WM_MOUSEMOVE, 0, MAKELPARAM(0, 10), ignored);
  EXPECT_EQ(slider->GetValue(), 10);
  int changes = 0;
  for (const auto& seen : recorder.seen) changes += seen.type == L"valuechanged";
  // One notice for 0 to 4 and one for 4 to 10; the release and the later move add none.
  EXPECT_EQ(changes, 2);
}

}  // namespace

namespace {

TEST_F(ListTest, TheScrollBarFollowsTheDragAndPagesOnTheTrack) {
  DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsVisible());
  LONG range = list->GetScrollRange().cy;
  RECT thumb = bar->GetThumbRect();
  LRESULT ignored = 0;
  LONG x = (thumb.left + thumb.right) / 2;
  LONG y = (thumb.top + thumb.bottom) / 2;
  manager.MessageHandler(WM_LBUTTONDOWN, 1, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), ignored);
  // 400 is far below the 100-pixel view, so the drag runs into the end of the range and stops
  // there.
  manager.MessageHandler(WM_MOUSEMOVE, 1, MAKELPARAM(static_cast<WORD>(x), 400), ignored);
  manager.MessageHandler(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(x), 400), ignored);
  EXPECT_EQ(list->GetScrollPos().cy, range);
  manager.Paint();
  // The thumb is read again after painting because the drag has moved it, and the next press must
  // land just above it, on the track.
  thumb = bar->GetThumbRect();
  manager.MessageHandler(WM_LBUTTONDOWN, 1, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(thumb.top - 2)), ignored);
  manager.MessageHandler(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(thumb.top - 2)), ignored);
  // A press on the track goes back one page, the view's 100 pixels, but not past the top: a range
  // of 150 gives 50, and a range of 40 gives 0.
  EXPECT_EQ(list->GetScrollPos().cy, std::max<LONG>(0, range - 100));
}

}  // namespace

namespace {

TEST(RichEditTest, ReturnStartsALineOnlyWhenWanted) {
  for (bool want : {true, false}) {
    DuiLib::CPaintManagerUI manager;
    manager.SetInitSize(100, 60);
    auto* edit = new DuiLib::CRichEditUI;
    edit->SetWantReturn(want);
    manager.AttachDialog(edit);
    Recorder recorder;
    manager.AddNotifier(&recorder);
    // Characters go to the focused control, and no click has given the edit the focus here.
    manager.SetFocus(edit);
    LRESULT ignored = 0;
    for (wchar_t ch : std::wstring(L"a\rb")) manager.MessageHandler(WM_CHAR, ch, 0, ignored);
    // A wanted return is stored as a line feed, giving "a\nb". Otherwise it leaves the text as
    // "ab" and is reported as a notice instead; the two outcomes exclude each other.
    EXPECT_EQ(edit->GetText().Str(), want ? L"a\nb" : L"ab");
    bool sawReturn = false;
    for (const auto& seen : recorder.seen) sawReturn |= seen.type == L"return";
    EXPECT_EQ(sawReturn, !want);
  }
}

TEST(TextMeasureTest, WiderTextMeasuresWiderAndWrappedTextTaller) {
  DuiLib::CPaintManagerUI manager;
  SIZE one = DuiLib::CRenderEngine::GetTextSize(nullptr, &manager, L"Lesson", -1, DuiLib::DT_SINGLELINE);
  SIZE two = DuiLib::CRenderEngine::GetTextSize(nullptr, &manager, L"Lesson Lesson", -1, DuiLib::DT_SINGLELINE);
  SIZE lines = DuiLib::CRenderEngine::GetTextSize(nullptr, &manager, L"Lesson\nLesson", -1, DuiLib::DT_WORDBREAK);
  EXPECT_GT(one.cx, 0);
  EXPECT_GT(two.cx, one.cx);
  EXPECT_GT(lines.cy, one.cy);
  // A picture that cannot be found measures zero wide.
  EXPECT_EQ(DuiLib::CRenderEngine::GetImageSize(L"/nonexistent/picture.png").cx, 0);

  auto* label = new DuiLib::CLabelUI;
  label->SetText(L"Lesson");
  label->SetTextPadding({3, 0, 4, 0});
  label->SetAutoCalcWidth(true);
  manager.AttachDialog(label);
  // The estimate is the text's width plus the padding of 3 and 4, and not the 500 pixels on offer.
  EXPECT_EQ(label->EstimateSize({500, 50}).cx, one.cx + 7);
}

}  // namespace

namespace {

TEST(TreeViewTest, NodesFollowTheirParentAndFoldersOpenAndClose) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(200, 200);
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* root = builder.Create(
      L"<TreeView><TreeNode name=\"math\" text=\"Math\"><TreeNode name=\"algebra\" text=\"Algebra\" expanded=\"false\">"
      L"<TreeNode name=\"linear\" text=\"Linear\"/></TreeNode><TreeNode name=\"geometry\" text=\"Geometry\"/></TreeNode>"
      L"<TreeNode name=\"art\" text=\"Art\"/></TreeView>",
      nullptr, nullptr, &manager);
  ASSERT_NE(root, nullptr);
  manager.AttachDialog(root);
  auto* view = static_cast<DuiLib::CTreeViewUI*>(root->GetInterface(L"TreeView"));
  ASSERT_NE(view, nullptr);
  // The view holds the tree as one flat list, each parent before its children. Nodes inside a
  // closed folder count too, so linear is there although it is hidden.
  const wchar_t* order[] = {L"math", L"algebra", L"linear", L"geometry", L"art"};
  ASSERT_EQ(view->GetCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(view->GetItemAt(i)->GetName().Str(), order[i]);
  // The cast is unchecked, so the name must belong to an existing tree node.
  auto node = [&](const wchar_t* name) { return static_cast<DuiLib::CTreeNodeUI*>(manager.FindControl(name)); };
  // Levels count from 0 at the top: math 0, algebra 1, linear 2.
  EXPECT_EQ(node(L"linear")->GetTreeLevel(), 2);
  EXPECT_EQ(node(L"algebra")->GetItemText().Str(), L"Algebra");
  EXPECT_FALSE(node(L"linear")->IsVisible());

  node(L"math")->SetExpanded(false);
  EXPECT_FALSE(node(L"algebra")->IsVisible());
  EXPECT_FALSE(node(L"geometry")->IsVisible());
  // art stands beside math and not under it, so closing math leaves it visible.
  EXPECT_TRUE(node(L"art")->IsVisible());

  // The folder box is clicked by its position, which has to be laid out anew after the nodes were
  // hidden.
  manager.Paint();
  // Opening by its folder box.
  RECT folder = node(L"math")->GetFolderButton()->GetPos();
  LPARAM at = MAKELPARAM(static_cast<WORD>((folder.left + folder.right) / 2), static_cast<WORD>((folder.top + folder.bottom) / 2));
  LRESULT ignored = 0;
  manager.MessageHandler(WM_LBUTTONDOWN, 1, at, ignored);
  manager.MessageHandler(WM_LBUTTONUP, 0, at, ignored);
  EXPECT_TRUE(node(L"math")->IsExpanded());
  EXPECT_TRUE(node(L"geometry")->IsVisible());
  EXPECT_FALSE(node(L"linear")->IsVisible());  // its own parent is still closed
}

}  // namespace
