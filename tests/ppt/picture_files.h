// Picture files for the controller's insert tests, written with the drawing
// layer in a translation unit of their own (its types and the host's
// automation types do not mix).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace orva::test {

// A PNG of one colour (0xAARRGGBB); the path written.
std::wstring WritePicture(const std::filesystem::path& path, int width, int height, uint32_t argb);
// Screen-fitted copies are made for a 1920 x 1080 screen, whatever the display.
void UseScreen1920x1080();
// The picture's pixel size; 0 x 0 when it cannot be read.
std::pair<int, int> PictureSize(const std::wstring& path);

}  // namespace orva::test
