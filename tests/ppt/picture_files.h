// Picture files for the controller's insert tests, written with the drawing
// layer in a translation unit of their own (its types and the host's
// automation types do not mix).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace orva::test {

// A PNG of one colour (0xAARRGGBB); the path written.
std::wstring WritePicture(const std::filesystem::path& path, int width, int height, uint32_t argb);
// Screen-fitted copies are made for a 1920 x 1080 screen, whatever the display.
void UseScreen1920x1080();
// 0xAARRGGBB of one pixel; 0 when the picture cannot be read.
uint32_t PixelAt(const std::wstring& path, int x, int y);
// The picture's pixel size; 0 x 0 when it cannot be read.
std::pair<int, int> PictureSize(const std::wstring& path);

}  // namespace orva::test
