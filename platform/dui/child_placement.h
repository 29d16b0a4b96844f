// How a layout gives a child its place. A child that neither showed through
// the container's view before nor shows now only takes its new rectangle:
// nothing of it is painted or hit, and laying out every card of a long list
// on each scroll cost far more than painting the few on screen. Its own
// children are laid out again when it comes into view.
#pragma once

#include "platform/win/win_types.h"

namespace DuiLib {

class CControlUI;

void PlaceChild(CControlUI* child, const RECT& rect, const RECT& view);

}  // namespace DuiLib
