// CRect: a RECT with the sizes and constructors frame code writes inline.
#pragma once

#include "platform/win/win_types.h"

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}  // NOLINT: converts implicitly, as frame code expects
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  friend bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};
