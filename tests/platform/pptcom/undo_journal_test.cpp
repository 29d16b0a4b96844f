// The host's undo history acts on real state: the Undo and Redo controls and
// Ctrl+Z and Ctrl+Y in the slide pane put back the slides, shapes and ids as
// they were before an entry, steps that follow one another merge into one
// entry until a new one is started, and the history is bounded.
#include <gtest/gtest.h>

#include "platform/pptcom/object_model.h"
#include "platform/pptcom/undo_journal.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Checks the undo history by pushing named entries, changing shapes and comparing the slide before
// and after Undo and Redo. An entry is pushed before the changes it is to cover, and later changes
// join it until the next push. The fixture's slide is itself a change, so a history starts with an
// entry named "Edit". ShowRuns turns the exception for a missing show into false, which allows it
// to be polled while the host's thread works through posted keys.
bool ShowRuns(_Presentation& presentation) {
  try {
    return static_cast<bool>(presentation.GetSlideShowWindow());
  } catch (const _com_error&) {
    return false;
  }
}

class UndoJournalTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    PresentationHostTest::SetUp();
    presentation = app.GetPresentations().Add();
    presentation.GetSlides().Add(1, ppLayoutBlank);
  }
  // Looked up anew for each use, so the number of entries is read from the control as it is at
  // that moment.
  CommandBarControl Control(int32_t id) {
    return app.GetCommandBars().FindControl(VARIANT::Missing(), VARIANT::Int(id), VARIANT::Missing(),
                                            VARIANT::Missing());
  }
  // Each shape as "id:left".
  std::vector<std::string> Shapes() {
    std::vector<std::string> shapes;
    // The type needs its namespace here because the method of the same name hides it inside this
    // class.
    PowerPoint::Shapes all = presentation.GetSlides().Item(1).GetShapes();
    for (int32_t i = 1; i <= all.GetCount(); ++i) {
      Shape shape = all.Item(i);
      shapes.push_back(std::to_string(shape.GetId()) + ":" + std::to_string(static_cast<int>(shape.GetLeft())));
    }
    return shapes;
  }
  // Lists the entries from newest to oldest; the control's children are counted from 1.
  std::vector<std::wstring> UndoNames() {
    CommandBarControl undo = Control(kControlUndo);
    std::vector<std::wstring> names;
    for (int32_t i = 1; i <= undo.GetaccChildCount(); ++i) names.push_back(undo.GetaccName(VARIANT::I4(i)));
    return names;
  }

  _Presentation presentation;
};

TEST_F(UndoJournalTest, UndoAndRedoPutBackTheSlideOfEachEntryWithItsIds) {
  host->PushUndoEntry(L"Insert");
  PowerPoint::Shapes shapes = presentation.GetSlides().Item(1).GetShapes();
  shapes.AddShape(msoShapeRectangle, 10, 10, 50, 50);
  shapes.AddShape(msoShapeRectangle, 20, 10, 50, 50);
  host->PushUndoEntry(L"Move");
  shapes.Item(1).PutLeft(300);
  const std::vector<std::string> moved = Shapes();
  ASSERT_EQ(moved, (std::vector<std::string>{"2:300", "3:20"}));
  // "Edit" comes from the slide added in SetUp, before any entry was pushed.
  EXPECT_EQ(UndoNames(), (std::vector<std::wstring>{L"Move", L"Insert", L"Edit"}));

  // Takes back the move alone: the first shape returns from 300 to 10 and both shapes keep their
  // ids.
  Control(kControlUndo).Execute();
  EXPECT_EQ(Shapes(), (std::vector<std::string>{"2:10", "3:20"}));
  Control(kControlUndo).Execute();
  EXPECT_EQ(Shapes(), std::vector<std::string>{}) << "both shapes were one entry";
  EXPECT_EQ(presentation.GetSaved(), msoFalse);
  Control(kControlRedo).Execute();
  Control(kControlRedo).Execute();
  EXPECT_EQ(Shapes(), moved);
  EXPECT_EQ(Control(kControlRedo).GetaccChildCount(), 0);

  // Leaves "Move" open for redo, so the new shape has something to discard.
  Control(kControlUndo).Execute();
  // The shapes are fetched again through the presentation, because an undo replaces the slide that
  // the earlier handle was taken from. The new shape gets id 4, since 2 and 3 are back in use.
  presentation.GetSlides().Item(1).GetShapes().AddShape(msoShapeRectangle, 40, 10, 50, 50);
  EXPECT_EQ(Control(kControlRedo).GetaccChildCount(), 0) << "a new change ends what could be redone";
  EXPECT_EQ(Shapes(), (std::vector<std::string>{"2:10", "3:20", "4:40"})) << "ids are not handed out twice";
}

TEST_F(UndoJournalTest, CtrlZAndCtrlYInTheSlidePaneUndoAndRedo) {
  host->PushUndoEntry(L"Insert");
  presentation.GetSlides().Item(1).GetShapes().AddShape(msoShapeRectangle, 10, 10, 50, 50);
  const HWND pane = FindWindowEx(presentation.GetWindows().Item(1).GetHWND(), nullptr, kPaneClass, L"Slide");
  ASSERT_NE(pane, nullptr);
  // Sends the key between the down and the up of Ctrl, so that the pane sees the pair as one
  // shortcut and Ctrl is released before the next key.
  auto press = [&](WPARAM key) {
    PostMessage(pane, WM_KEYDOWN, VK_CONTROL, 0);
    PostMessage(pane, WM_KEYDOWN, key, 0);
    PostMessage(pane, WM_KEYUP, key, 0);
    PostMessage(pane, WM_KEYUP, VK_CONTROL, 0);
  };
  // The host's thread replaces the slide meanwhile: a read that meets the old one counts as not yet.
  auto shapeCountIs = [&](size_t count) {
    try {
      return Shapes().size() == count;
    } catch (const _com_error&) {
      return false;
    }
  };
  press('Z');
  // The keys are only posted, so the result has to be waited for. Y must not follow before the
  // undo is done, or the wait for one shape would succeed at once.
  ASSERT_TRUE(PumpMessagesUntil([&] { return shapeCountIs(0); }));
  press('Y');
  ASSERT_TRUE(PumpMessagesUntil([&] { return shapeCountIs(1); }));
  PostMessage(pane, WM_KEYDOWN, 'Z', 0);
  // F5 serves as a marker: messages are handled in order, so a running show proves that the Z
  // before it has been handled and left the shape in place.
  PostMessage(pane, WM_KEYDOWN, VK_F5, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return ShowRuns(presentation); }));
  EXPECT_EQ(Shapes().size(), 1u) << "Z alone is no undo";
}

TEST_F(UndoJournalTest, WindowlessPresentationsKeepNoHistoryAndTheHistoryIsBounded) {
  _Presentation hidden = app.GetPresentations().Add(msoFalse);
  hidden.GetSlides().Add(1, ppLayoutBlank);
  // The slide added to the windowless presentation made no entry; the one listed belongs to the
  // presentation from SetUp.
  EXPECT_EQ(UndoNames(), (std::vector<std::wstring>{L"Edit"}));
  // Together with "Edit" this makes six entries more than the history holds. The newest, numbered
  // kDepth + 4, must be in front, so it is the oldest that are dropped.
  for (size_t i = 0; i < detail::CUndoJournal::kDepth + 5; ++i) host->PushUndoEntry(L"Step " + std::to_wstring(i));
  const std::vector<std::wstring> names = UndoNames();
  ASSERT_EQ(names.size(), detail::CUndoJournal::kDepth);
  EXPECT_EQ(names.front(), L"Step " + std::to_wstring(detail::CUndoJournal::kDepth + 4));
}

}  // namespace
}  // namespace orva::test
