#include "tests/explore/lesson_history.h"

namespace orva::test::explore {

namespace {

const char* const kToolBarClass = "CScreenInstrumentUI";
// The caption's own window buttons: the teacher's minimise, and her maximise or restore, which leaves the frame where
// she put it.
const char* const kMinimiseButton = "caption_112";
const char* const kMaximiseButton = "caption_111";
// The bar's tools, in both of the program's languages: the pen and the eraser draw, the arrow points.
const char* const kDrawingTools[] = {"画笔", "橡皮擦", "Pen", "Eraser"};
const char* const kPointingTools[] = {"箭头", "Arrow"};
// The drawing tools' panel: its own close, or the window manager's, puts the drawing tool down.
const char* const kDrawingPanelClass = "CPanelWindowUI";
const char* const kDrawingPanelClose = "btnClose";

template <size_t N>
bool Among(const std::string& text, const char* const (&names)[N]) {
  for (const char* name : names) {
    if (text == name) return true;
  }
  return false;
}

bool PutsTheDrawingToolDown(const STeacherAction& action, const std::string& tool, bool inShow) {
  const bool ownClose = action.kind == EActionKind::kClickControl && action.control == kDrawingPanelClose;
  const bool panelClosed =
      action.windowClass == kDrawingPanelClass && (ownClose || action.kind == EActionKind::kCloseWindow);
  // The show's Escape leaves a drawing mode for the arrow, the ink kept; a stroke after it is a click on the slide.
  const bool escaped = inShow && action.kind == EActionKind::kKey && action.key == "Escape";
  return Among(tool, kPointingTools) || panelClosed || escaped;
}

}  // namespace

std::string ToolClicked(const STeacherAction& action, const std::vector<SShownWindow>& windows) {
  if (action.kind != EActionKind::kClickControl || action.windowClass != kToolBarClass) return "";
  if (action.control != "tool_image" && action.control != "tool_name") return "";
  for (const SShownWindow& window : windows) {
    if (window.windowClass != kToolBarClass) continue;
    for (const SShownControl& control : window.controls) {
      if (control.name == "tool_name" && control.occurrence == action.occurrence) return control.text;
    }
  }
  return "";
}

void Remember(const STeacherAction& action, const std::string& tool, bool inShow, SLessonHistory& history) {
  const bool onTheFrame = action.windowClass == "Orvashow";
  const bool clicked = action.kind == EActionKind::kClickControl && onTheFrame;
  // The window manager minimises a window with those it belongs to: a dialog of the frame takes the frame along.
  if (action.kind == EActionKind::kMinimiseWindow || (clicked && action.control == kMinimiseButton)) {
    history.frameMinimised = true;
  }
  if (action.kind == EActionKind::kRestoreWindow && onTheFrame) history.frameMinimised = false;
  if ((action.kind == EActionKind::kResizeWindow && onTheFrame) || (clicked && action.control == kMaximiseButton)) {
    history.frameResized = true;
  }
  if (Among(tool, kDrawingTools)) history.drawing = true;
  if (PutsTheDrawingToolDown(action, tool, inShow)) history.drawing = false;
}

}  // namespace orva::test::explore
