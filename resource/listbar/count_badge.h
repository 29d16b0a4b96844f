// The count badge of a source row: a label per count, measured to its text,
// and a small loading animation beside it while the count is asked.
#pragma once

#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"

class CGifAnimUI;

// A hidden 12 x 12 "RightBar\loading.gif" inserted into `counts` at `position`; null without a container.
CGifAnimUI* AddLoadingAnimation(DuiLib::CContainerUI* counts, int position);
void StartLoadingBadge(CGifAnimUI* animation, DuiLib::CControlUI* label);
void StopLoadingBadge(CGifAnimUI* animation);
// Shows `count` in the label, as wide as its text in the label's font.
void ShowCountText(DuiLib::CLabelUI* label, int count);
