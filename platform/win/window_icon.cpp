/*
 * Passes a big icon's pixels from the registered reader on to the display; with no reader set, or
 * one that answers false, the display is left untouched.
 */
#include "platform/win/window_icon.h"

#include <atomic>

#include "platform/win/display.h"

namespace orva::win {
namespace {

std::atomic<IconPixelsReader> g_reader{nullptr};

}  // namespace

void SetIconPixelsReader(IconPixelsReader reader) { g_reader = reader; }

LRESULT ShowWindowIcon(HWND window, WPARAM which, HICON icon) {
  IconPixelsReader reader = g_reader.load();
  std::vector<uint32_t> argb;
  SIZE size{};
  if (which == ICON_BIG && reader && reader(icon, argb, size)) {
    CurrentDisplay().SetIcon(window, argb, size);
  }
  return 0;
}

}  // namespace orva::win
