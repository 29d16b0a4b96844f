// Undo and redo through the controller against the host's journal: how far one
// click goes over the program's automation entries, placeholders taken back
// with their step, commands 22 and 23 after a placeholder and its picture, the
// shortcut fallback, and the small editing-window operations.
#include <gtest/gtest.h>

#include "core/stream/byte_stream.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_command_table.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/ppt/recording_controller.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Steps are recorded against slide 1 of a two-slide presentation, and a test tells how far undo
// went by the shapes left there. One step adds one shape, so the shape count equals the number of
// entries still applied.
class ComUndoTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    SetPPTNeighbours(neighbours);
    // Opened from a file, the presentation starts with an empty history.
    _Presentation made = app.GetPresentations().Add(msoFalse);
    // Slide 1 is blank so that the shapes counted on it come from the steps alone. Slide 2 brings
    // the title shape that the title test fills in.
    made.GetSlides().Add(1, ppLayoutBlank);
    made.GetSlides().Add(2, ppLayoutTitleOnly);
    const std::wstring file = (Home() / "lesson.pptx").wstring();
    made.SaveAs(file);
    made.Close();
    presentation = app.GetPresentations().Open(file);
    picture = WritePicture(Home() / "picture.png", 20, 20, 0xFF00FF00);
  }
  void TearDown() override {
    // The neighbours are registered globally, so they are taken out before the base fixture goes
    // down and do not carry over into the next test.
    SetPPTNeighbours(nullptr);
    HostControllerTest::TearDown();
  }
  // An entry of the given name whose step adds one shape, a placeholder when asked.
  void Step(const std::wstring& name, bool placeholder = false) {
    // The entry is pushed before the edit so that the new shape belongs to it. The tag that marks
    // a placeholder is written in the same step, so undoing the entry takes back both.
    host->PushUndoEntry(name);
    Shape shape = SlideAt(1).GetShapes().AddPicture(picture, msoFalse, msoTrue, 10, 10, 20, 20);
    if (placeholder) shape.GetTags().Add(L"PLACE_HOLDER", L"PLACE_HOLDER");
  }
  // The value -1 equals no real count, so a wait that polls this goes round again instead of
  // ending on an exception.
  int ShapeCount() {
    try {
      return SlideAt(1).GetShapes().GetCount();
    } catch (const _com_error&) {
      return -1;  // the slide is being replaced
    }
  }
  // Each shape of slide 1 as its id.
  std::vector<int> ShapeIds() {
    std::vector<int> ids;
    Shapes shapes = SlideAt(1).GetShapes();
    for (int i = 1; i <= shapes.GetCount(); ++i) ids.push_back(shapes.Item(i).GetId());
    return ids;
  }
  std::vector<std::string> Toasts() {
    std::vector<std::string> toasts;
    for (const std::string& call : neighbours->Calls()) {
      // Searching backwards from position 0 can match at the start alone, which makes this a
      // prefix test.
      if (call.rfind("Toast(", 0) == 0) toasts.push_back(call);
    }
    return toasts;
  }

  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  _Presentation presentation;
  std::wstring picture;
};

struct SUndoCase {
  const char* name;
  std::vector<std::pair<std::wstring, bool>> steps;  // oldest first; true: a placeholder
  // The argument given to UndoUserActions, not the number of entries expected to go. With a count
  // of 1 the first case loses three of its four shapes.
  int count;
  int shapesLeft;
  bool toast;
};

TEST_F(ComUndoTest, OneClickUndoesTheAutomationEntriesWithTheirUserStep) {
  // In the first case one click takes both Expand entries and then Last, the user step beneath
  // them, so 4 shapes become 1. With nothing but automation entries both go and a toast appears.
  // In the last case undoing Picture uncovers the placeholder, which goes too, so 3 become 1. A
  // count of 2 takes exactly two entries and leaves 1 of 3.
  const SUndoCase cases[] = {
      {"two expand entries and a closing one", {{L"Typing", false}, {L"Last", false}, {L"Expand", false},
                                               {L"Expand", false}}, 1, 1, false},
      {"only expand entries", {{L"Expand", false}, {L"展开", false}}, 1, 0, true},
      {"an ordinary entry", {{L"Typing", false}, {L"Insert", false}}, 1, 1, false},
      {"a count of two", {{L"Typing", false}, {L"Last", false}, {L"Expand", false}}, 2, 1, false},
      {"a placeholder left on top", {{L"Typing", false}, {L"Insert", true}, {L"Picture", false}}, 1, 1, false},
  };
  for (const SUndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, placeholder] : c.steps) Step(name, placeholder);
    int listReads = 0;
    host->ObserveMember(L"CommandBarControl.GetaccChildCount", [&] { ++listReads; });
    // Earlier toasts are dropped here, so the count below belongs to this click.
    neighbours->Clear();
    ASSERT_EQ(controller->UndoUserActions(c.count), 1);
    // The observer holds a reference to listReads, which ends with this pass of the loop, so it
    // has to be removed before then.
    host->ObserveMember(L"CommandBarControl.GetaccChildCount", nullptr);
    EXPECT_EQ(ShapeCount(), c.shapesLeft);
    EXPECT_EQ(Toasts().size(), c.toast ? 1u : 0u);
    if (c.count > 1) {
      EXPECT_EQ(listReads, 0) << "a count of two reads no list";
    }
    // The expected counts assume an empty slide, so the remaining steps are undone before the next
    // case. The limit of ten rounds keeps an undo that changes nothing from looping forever.
    for (int left = 10; left > 0 && ShapeCount() > 0; --left) controller->UndoUserActions(2);
    ASSERT_EQ(ShapeCount(), 0);
  }
}

TEST_F(ComUndoTest, RedoPastAPlaceholderTakesTheNextEntryToo) {
  Step(L"Typing");
  Step(L"Insert", true);
  Step(L"Picture");
  // Undoing Picture takes the placeholder under it as well, 3 shapes to 1. The redo then has to
  // bring back both, because stopping after the placeholder would show 2.
  ASSERT_EQ(controller->UndoUserActions(1), 1);
  ASSERT_EQ(ShapeCount(), 1);
  ASSERT_EQ(controller->RedoUserAction(), 1);
  EXPECT_EQ(ShapeCount(), 3);
  EXPECT_EQ(controller->RedoUserAction(), 1) << "nothing left to redo";
  EXPECT_EQ(ShapeCount(), 3);
}

TEST_F(ComUndoTest, Commands22And23TakeBackAndRedoAPlaceholderAndItsPicture) {
  CPPTControllerManager manager(0, std::make_shared<CRecordingFactory>());
  // Builds a command, rewinds it and reads the code off, so the dispatcher gets the stream
  // standing at the arguments. The two ids come from the answer after its leading result, and stay
  // 0 if no answer is given.
  auto run = [&](int code, const std::function<void(CByteStream&)>& arguments, bool insert) {
    CByteStream command(512);
    command.WriteInt(code);
    arguments(command);
    command.position = 0;
    command.ReadInt();
    int pair[2] = {0, 0};
    const HolderCompletion complete = [&](CByteStream& answer) {
      answer.position = 0;
      answer.ReadInt();
      pair[0] = answer.ReadInt();
      pair[1] = answer.ReadInt();
    };
    const int result = insert ? PPTInsertFunc(manager, *controller, command, complete)
                              : PPTControlFunc(manager, *controller, command, complete);
    return std::make_tuple(result, pair[0], pair[1]);
  };
  SlideAt(1).Select();
  const std::vector<int> before = ShapeIds();
  auto [placed, slideId, shapeId] = run(1100, [&](CByteStream& c) {
    c.WriteWString(picture);
    for (int value : {10, 20, 400, 300, 1}) c.WriteInt(value);
    c.WritePointer(nullptr);
  }, true);
  ASSERT_EQ(placed, 1);
  // The picture gets an entry of its own, apart from the placeholder's step, so command 22 has to
  // go back past this entry to reach the earlier slide.
  host->PushUndoEntry(L"Insert Picture");
  ASSERT_EQ(std::get<0>(run(1101, [&](CByteStream& c) {
              c.WriteWString(picture);
              for (int value : {-1, -1, -1, -1, 0, slideId, shapeId}) c.WriteInt(value);
            }, true)),
            1);
  const std::vector<int> after = ShapeIds();
  ASSERT_NE(after, before);

  EXPECT_EQ(std::get<0>(run(22, [](CByteStream& c) { c.WriteInt(1); }, false)), 1);
  EXPECT_EQ(ShapeIds(), before) << "the slide as it was before both";
  EXPECT_EQ(std::get<0>(run(23, [](CByteStream&) {}, false)), 1);
  EXPECT_EQ(ShapeIds(), after);

  // With the control failing, Ctrl+Z in the slide pane takes the step back.
  SetForegroundWindow(app.GetHWND());
  // The fault makes the normal route through the command bar fail, which leaves the shortcut as
  // the way to undo.
  host->InjectFault(L"CommandBarControl.Execute", HOST_E_FAIL, L"cannot undo");
  EXPECT_EQ(controller->UndoUserActions(2), 1);
  // The call can return before the host has acted on the keys, so the shape count is polled while
  // messages are pumped.
  EXPECT_TRUE(PumpMessagesUntil([&] { return ShapeCount() == static_cast<int>(before.size()); }));
  host->ClearFaults();
}

TEST_F(ComUndoTest, SavedStateTitlesAndTheDisabledControl) {
  // Cleared first and set afterwards, so that both calls have a change to show.
  ASSERT_EQ(controller->SetPresentationSaved(false), 1);
  EXPECT_EQ(presentation.GetSaved(), msoFalse);
  ASSERT_EQ(controller->SetPresentationSaved(true), 1);
  EXPECT_EQ(presentation.GetSaved(), msoTrue);

  // The stale entry shows that the list is emptied before it is filled, not appended to.
  std::vector<std::wstring> titles{L"stale"};
  ASSERT_TRUE(controller->GetSlideTitles(&titles, L""));
  EXPECT_EQ(titles, std::vector<std::wstring>{}) << "untitled slides give nothing without a prefix";
  SlideAt(2).GetShapes().GetTitle().GetTextFrame().GetTextRange().PutText(L"Fractions");
  ASSERT_TRUE(controller->GetSlideTitles(&titles, L"Slide"));
  // Slide 1 has no title and gets the prefix with its number, while slide 2 gives its own text in
  // place of the prefix.
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"Slide 1", L"Fractions"}));

  ASSERT_EQ(controller->DisableCommandBarControl(0), 1);
  // The control is looked up in the host by its id, so the check does not depend on the
  // controller's own numbering, where it is 0.
  EXPECT_EQ(app.GetCommandBars()
                .FindControl(VARIANT::Missing(), VARIANT::Int(132), VARIANT::Missing(), VARIANT::Missing())
                .GetEnabled(),
            VARIANT_FALSE);
}

}  // namespace
}  // namespace orva::test
