// Kept apart: Xlib's macros collide with the drawing layer's names.
#include <X11/Xlib.h>

#include <atomic>

#include "core/image/image_helpers.h"

namespace {

std::atomic<ScreenSizeSource> g_screenSource{nullptr};

std::pair<int, int> PrimaryXScreen() {
  static const std::pair<int, int> size = [] {
    std::pair<int, int> found{1920, 1080};
    if (Display* display = XOpenDisplay(nullptr)) {
      found = {DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
      XCloseDisplay(display);
    }
    return found;
  }();
  return size;
}

}  // namespace

void SetImageScreenSizeSource(ScreenSizeSource source) { g_screenSource.store(source); }

std::pair<int, int> ImageScreenSize() {
  ScreenSizeSource source = g_screenSource.load();
  return source ? source() : PrimaryXScreen();
}
