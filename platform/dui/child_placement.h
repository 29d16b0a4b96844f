// How a layout gives a child its place. A child that neither showed through
// the container's view before nor shows now only takes its new rectangle:
// nothing of it is painted or hit, and laying out every card of a long list
// on each scroll cost far more than painting the few on screen. Its own
// children are placed when it comes into view: a child that keeps its size
// and has nothing in it changed since it was laid out only moves them along
// (a scroll step brings a row of cards into view and moves the others on
// screen; laying each out again cost most of it); any other is laid out.
#pragma once

#include "platform/win/win_types.h"

namespace DuiLib {

class CControlUI;

void PlaceChild(CControlUI* child, const RECT& rect, const RECT& view);

}  // namespace DuiLib
