// Reading exported pictures back, with the drawing layer in a translation unit
// of its own (its types and the host's automation types do not mix).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace orva::test {

// 0xAARRGGBB of the pixel; 0 when the picture cannot be read.
uint32_t PixelAt(const std::wstring& path, int x, int y);
std::pair<int, int> PictureSize(const std::wstring& path);
// How many pixels of the rectangle [left, right) x [top, bottom) are nearly black.
int DarkPixelsIn(const std::wstring& path, int left, int top, int right, int bottom);

}  // namespace orva::test
