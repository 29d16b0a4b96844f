// The window layer's view of an icon: its pixels as a bitmap made from it shows them.
#include <memory>
#include <mutex>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/win/window_icon.h"

namespace orva::gfx {
namespace {

bool ReadIconPixels(HICON icon, std::vector<uint32_t>& argb, SIZE& size) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHICON(icon));
  if (!bitmap) return false;
  size = SIZE{static_cast<LONG>(bitmap->GetWidth()), static_cast<LONG>(bitmap->GetHeight())};
  argb.clear();
  argb.reserve(static_cast<size_t>(size.cx) * size.cy);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      Gdiplus::Color color;
      bitmap->GetPixel(x, y, &color);
      argb.push_back(color.GetValue());
    }
  }
  return true;
}

}  // namespace

void EnsureIconPixelsReader() {
  static std::once_flag handed;
  std::call_once(handed, [] { orva::win::SetIconPixelsReader(&ReadIconPixels); });
}

}  // namespace orva::gfx
