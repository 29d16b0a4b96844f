/*
 * Uses addresses in a static table as cursor handles, so equal shapes have equal handles and none
 * needs freeing. The current handle is one atomic shared by all threads.
 */
#include "platform/win/cursor.h"

#include <atomic>
#include <cstdint>
#include <iterator>

namespace {

// The standard shapes, one handle each: the address of its entry.
const uintptr_t kStandardShapes[] = {reinterpret_cast<uintptr_t>(IDC_ARROW), reinterpret_cast<uintptr_t>(IDC_WAIT),
                                   reinterpret_cast<uintptr_t>(IDC_SIZEALL)};

std::atomic<HCURSOR>& Current() {
  static std::atomic<HCURSOR> current{LoadCursor(nullptr, IDC_ARROW)};
  return current;
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, const wchar_t* name) {
  if (instance != nullptr) return nullptr;
  // The loop variable must be a reference, since its address becomes the handle.
  for (const uintptr_t& shape : kStandardShapes) {
    if (shape == reinterpret_cast<uintptr_t>(name)) return const_cast<uintptr_t*>(&shape);
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) { return Current().exchange(cursor); }

HCURSOR GetCursor() { return Current().load(); }
