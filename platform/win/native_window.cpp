/*
 * Finds a handle's X window through an atomically swapped function pointer, or through the display
 * while that pointer is null.
 */
#include "platform/win/native_window.h"

#include <atomic>

#include "platform/win/display.h"

namespace {

std::atomic<NativeWindowLookup> g_lookup{nullptr};

}  // namespace

void SetNativeWindowLookup(NativeWindowLookup lookup) { g_lookup.store(lookup); }

unsigned long GetNativeXWindow(HWND window) {
  if (!window) {
    return 0;
  }
  // Loaded once, so a concurrent reset to null cannot fall between test and call.
  NativeWindowLookup lookup = g_lookup.load();
  return lookup ? lookup(window) : orva::win::NativeWindowOf(window);
}
