/*
 * Opens the picture file anew on each call and reads back a colour, a size or a count, keeping
 * nothing between calls. An unreadable file gives zeros instead of an error, so a test expecting a
 * real colour or size fails by itself.
 */
#include "tests/platform/pptcom/picture_pixels.h"

#include <memory>

#include "platform/gfx/bitmap.h"

using namespace Gdiplus;

namespace orva::test {

uint32_t PixelAt(const std::wstring& path, int x, int y) {
  std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(path.c_str()));
  Color colour;
  // A point outside the picture gives 0 too, as does a fully transparent black pixel.
  if (!bitmap || bitmap->GetPixel(x, y, &colour) != Ok) return 0;
  return colour.GetValue();
}

std::pair<int, int> PictureSize(const std::wstring& path) {
  std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(path.c_str()));
  if (!bitmap) return {0, 0};
  return {static_cast<int>(bitmap->GetWidth()), static_cast<int>(bitmap->GetHeight())};
}

int DarkPixelsIn(const std::wstring& path, int left, int top, int right, int bottom) {
  std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(path.c_str()));
  if (!bitmap) return 0;
  int dark = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      Color colour;
      // All three channels must be below 64; alpha is not looked at. Points that cannot be read
      // are skipped, so the rectangle may reach past the edge.
      if (bitmap->GetPixel(x, y, &colour) == Ok && colour.GetR() < 64 && colour.GetG() < 64 && colour.GetB() < 64) {
        ++dark;
      }
    }
  }
  return dark;
}

}  // namespace orva::test
