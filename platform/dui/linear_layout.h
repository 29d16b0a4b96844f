// The rule the vertical and horizontal layouts share, written once along an
// axis: fixed sizes first, the rest split evenly among the children without
// one (kept within their min and max), child padding between neighbours,
// each child's own padding around it; across the axis a child takes the full
// extent unless it has a fixed one. `inner` is also the view children show
// through (see PlaceChild).
#pragma once

#include <vector>

#include "platform/win/win_types.h"

namespace DuiLib {

class CControlUI;

enum class Axis { Vertical, Horizontal };

// Places the visible non-float children in `inner`, moved back by `scrolled` along the axis (the
// container's scroll position, so each child is placed once); returns the length they use along it.
LONG LayOutInLine(const std::vector<CControlUI*>& items, const RECT& inner, int childPadding, Axis axis,
                  LONG scrolled = 0);

}  // namespace DuiLib
