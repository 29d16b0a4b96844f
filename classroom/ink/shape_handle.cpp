#include "classroom/ink/shape_handle.h"

#include <atomic>

ShapeHandle ShapeHandle::Next() {
  static std::atomic<uint64_t> last{0};
  return ShapeHandle{++last};
}
