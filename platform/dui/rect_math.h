// Rectangle arithmetic on RECT the way layout and painting need it.
#pragma once

#include <algorithm>

#include "platform/win/win_types.h"

namespace DuiLib {

inline bool IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  bool any = r.left < r.right && r.top < r.bottom;
  *out = any ? r : RECT{};
  return any;
}

inline RECT Deflate(RECT rc, const RECT& by) {
  return RECT{rc.left + by.left, rc.top + by.top, rc.right - by.right, rc.bottom - by.bottom};
}

inline RECT Offset(RECT rc, LONG dx, LONG dy) { return RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy}; }

inline RECT UnionRect(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace DuiLib
