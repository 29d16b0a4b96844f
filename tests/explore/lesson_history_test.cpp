// Whether a drawing tool is in the teacher's hand decides whether a stroke that
// turns the slide breaks an invariant: a history that keeps a tool she put
// down takes the show's own answer to a click for a fault.
#include <gtest/gtest.h>

#include "tests/explore/lesson_history.h"

namespace orva::test::explore {
namespace {

STeacherAction ToolOfTheBar(int occurrence) {
  STeacherAction click;
  click.kind = EActionKind::kClickControl;
  click.windowClass = "CScreenInstrumentUI";
  click.control = "tool_name";
  click.occurrence = occurrence;
  return click;
}

STeacherAction Key(const char* name) {
  STeacherAction key;
  key.kind = EActionKind::kKey;
  key.key = name;
  return key;
}

STeacherAction PanelClose() {
  STeacherAction click;
  click.kind = EActionKind::kClickControl;
  click.windowClass = "CPanelWindowUI";
  click.control = "btnClose";
  return click;
}

STeacherAction WindowManagerClose(const char* windowClass) {
  STeacherAction close;
  close.kind = EActionKind::kCloseWindow;
  close.windowClass = windowClass;
  return close;
}

// The bar's list as the show's tool bar shows it.
std::vector<SShownWindow> TheBar() {
  SShownWindow bar;
  bar.windowClass = "CScreenInstrumentUI";
  int occurrence = 0;
  for (const char* text : {"箭头", "画笔", "橡皮擦"}) {
    SShownControl name;
    name.name = "tool_name";
    name.text = text;
    name.occurrence = occurrence++;
    bar.controls.push_back(name);
  }
  return {bar};
}

constexpr int kArrow = 0, kPen = 1, kEraser = 2;

TEST(LessonHistory, ADrawingToolIsInHandFromThePenOrEraserUntilSomethingPutsItDown) {
  struct SCase {
    const char* what;
    STeacherAction after;
    bool inShow;
    bool drawing;
  } cases[] = {
      {"the eraser after the pen", ToolOfTheBar(kEraser), true, true},
      {"the arrow", ToolOfTheBar(kArrow), true, false},
      {"the panel's own close", PanelClose(), true, false},
      {"the window manager's close of the panel", WindowManagerClose("CPanelWindowUI"), true, false},
      {"the window manager's close of another window", WindowManagerClose("TimerBox"), true, true},
      {"the show's Escape", Key("Escape"), true, false},
      {"a step of the show", Key("Right"), true, true},
      {"an Escape with no show (the next show starts with the arrow anyway)", Key("Escape"), false, true},
  };
  for (const SCase& c : cases) {
    SLessonHistory history;
    const std::vector<SShownWindow> bar = TheBar();
    Remember(ToolOfTheBar(kPen), ToolClicked(ToolOfTheBar(kPen), bar), true, history);
    ASSERT_TRUE(history.drawing) << "the bar's pen";
    Remember(c.after, ToolClicked(c.after, bar), c.inShow, history);
    EXPECT_EQ(history.drawing, c.drawing) << c.what;
  }
}

TEST(LessonHistory, TheFrameIsTheTeachersOnceSheMinimisedOrResizedIt) {
  STeacherAction minimise;
  minimise.kind = EActionKind::kMinimiseWindow;
  minimise.windowClass = "GuideDialog";
  STeacherAction restore;
  restore.kind = EActionKind::kRestoreWindow;
  restore.windowClass = "Orvashow";
  STeacherAction maximise;
  maximise.kind = EActionKind::kClickControl;
  maximise.windowClass = "Orvashow";
  maximise.control = "caption_111";
  SLessonHistory history;
  Remember(minimise, "", false, history);
  EXPECT_TRUE(history.frameMinimised) << "a dialog of the frame minimised takes the frame along";
  Remember(restore, "", false, history);
  EXPECT_FALSE(history.frameMinimised);
  Remember(maximise, "", false, history);
  EXPECT_TRUE(history.frameResized);
}

}  // namespace
}  // namespace orva::test::explore
