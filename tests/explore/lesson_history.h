// What the exploring teacher did that changes what is expected of the
// program, kept from action to action: the frame she put away or moved
// herself, and whether a drawing tool of the show's bar is in her hand. The
// program's own rules decide the last: the bar's pen and eraser take it up;
// the bar's arrow, the pen panel's own close or the window manager's, and an Escape during the show
// put it down (a second Escape only asks whether to end the show).
#pragma once

#include <string>
#include <vector>

#include "tests/explore/shown_controls.h"
#include "tests/explore/teacher_action.h"

namespace orva::test::explore {

// What the teacher did that changes what is expected of the program.
struct SLessonHistory {
  bool frameMinimised = false;  // by her, through the window manager (with a window of its own), not brought back since
  bool frameResized = false;    // by her: its place is then hers, no longer the one it started at
  bool drawing = false;         // a drawing tool of the show's bar chosen, not put down since
  int slideBeforeStroke = 0;    // the office's show slide before her last stroke; 0 when the last action was none
  int actions = 0;
};

// The caption of the bar's tool the action clicks (its picture or its caption, which share their place in the
// bar's list); empty for any other action.
std::string ToolClicked(const STeacherAction& action, const std::vector<SShownWindow>& windows);

// What the action, done with the tool it clicked (ToolClicked) while a show ran or not, changes of the history.
void Remember(const STeacherAction& action, const std::string& tool, bool inShow, SLessonHistory& history);

}  // namespace orva::test::explore
