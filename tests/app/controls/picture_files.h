// Pictures the control tests draw with, and reading a pixel back from a capture.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/dui/png_writer.h"
#include "platform/gfx/gdiplus.h"

namespace orva::test {

inline void WriteSolidPicture(const std::filesystem::path& file, int width, int height, DWORD argb) {
  Gdiplus::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(argb));
  }
  DuiLib::WritePng(bitmap, file.wstring().c_str());
}

inline DWORD PixelIn(const std::filesystem::path& picture, int x, int y) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(picture.wstring().c_str()));
  Gdiplus::Color color;
  if (!bitmap || bitmap->GetPixel(x, y, &color) != Gdiplus::Ok) return 0;
  return color.GetValue();
}

}  // namespace orva::test
