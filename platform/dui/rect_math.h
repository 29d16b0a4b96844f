// Rectangle arithmetic on RECT the way layout and painting need it.
#pragma once

#include <algorithm>

#include "platform/win/rect_math.h"
#include "platform/win/win_types.h"

namespace DuiLib {

using orva::win::IntersectRect;
using orva::win::UnionRect;

inline RECT Deflate(RECT rc, const RECT& by) {
  return RECT{rc.left + by.left, rc.top + by.top, rc.right - by.right, rc.bottom - by.bottom};
}

inline RECT Offset(RECT rc, LONG dx, LONG dy) { return RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy}; }

}  // namespace DuiLib
