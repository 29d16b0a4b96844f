// The rectangle arithmetic every layer needs: what two areas share, and the
// box that holds both (an empty area adds nothing).
#pragma once

#include <algorithm>

#include "platform/win/win_types.h"

namespace orva::win {

inline bool IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  bool any = r.left < r.right && r.top < r.bottom;
  *out = any ? r : RECT{};
  return any;
}

inline RECT UnionRect(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace orva::win
