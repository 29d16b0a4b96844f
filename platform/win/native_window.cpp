#include "platform/win/native_window.h"

#include <atomic>

namespace {

std::atomic<NativeWindowLookup> g_lookup{nullptr};

}  // namespace

void SetNativeWindowLookup(NativeWindowLookup lookup) { g_lookup.store(lookup); }

unsigned long GetNativeXWindow(HWND window) {
  NativeWindowLookup lookup = g_lookup.load();
  return lookup && window ? lookup(window) : 0;
}
