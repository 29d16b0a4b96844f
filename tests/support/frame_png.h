// Writes a captured window picture as a PNG file, so a test or a tool keeps
// what it looked at for a person to see. Header-only: whoever includes it
// links the control toolkit.
#pragma once

#include <algorithm>
#include <filesystem>

#include "platform/dui/png_writer.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/display.h"

namespace orva::test {

// The straight-ARGB picture `frame` written to `file`; false when it is empty or the write fails.
inline bool SaveFramePng(const orva::win::SFrame& frame, const std::filesystem::path& file) {
  if (frame.size.cx <= 0 || frame.size.cy <= 0) return false;
  Gdiplus::Bitmap bitmap(frame.size.cx, frame.size.cy, Gdiplus::PixelFormat32bppARGB);
  Gdiplus::Rect all(0, 0, frame.size.cx, frame.size.cy);
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok) return false;
  for (LONG y = 0; y < frame.size.cy; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data.Scan0) + y * data.Stride);
    std::copy_n(frame.pixels.begin() + y * frame.size.cx, frame.size.cx, row);
  }
  bitmap.UnlockBits(&data);
  std::filesystem::create_directories(file.parent_path());
  return DuiLib::WritePng(bitmap, file.wstring().c_str());
}

}  // namespace orva::test
