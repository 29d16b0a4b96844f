#include <atomic>

#include "core/image/image_helpers.h"
#include "core/system/screen_size.h"

namespace {

std::atomic<ScreenSizeSource> g_screenSource{nullptr};

}  // namespace

void SetImageScreenSizeSource(ScreenSizeSource source) { g_screenSource.store(source); }

std::pair<int, int> ImageScreenSize() {
  if (ScreenSizeSource source = g_screenSource.load()) return source();
  std::pair<int, int> size;
  GetScreenSize(size.first, size.second);
  return size;
}
