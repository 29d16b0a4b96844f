// How code outside a drawing view names a shape it gave the view: a handle
// that is never issued twice in a process. A stroke that was erased, cleared
// or went with its page leaves its handle naming nothing, so a late point
// from a phone or a script goes nowhere instead of into freed memory or into
// another stroke that now sits at the same address.
#pragma once

#include <cstdint>

struct ShapeHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(ShapeHandle, ShapeHandle) = default;
  friend auto operator<=>(ShapeHandle, ShapeHandle) = default;
  static ShapeHandle Next();
};
