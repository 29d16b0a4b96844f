// Pictures the host exports (slides, backgrounds, shapes). The host draws no
// content: a picture is a PNG of the right size filled with the object's
// colour, which picture readers of any name decode by content.
#pragma once

#include <cstdint>
#include <string>

namespace PowerPoint::detail {

inline constexpr float kPixelsPerPoint = 4.0f / 3.0f;
inline constexpr int32_t kLargestPictureSide = 8192;

// rgb is 0x00BBGGRR; false when the file cannot be written or a side is not
// within 1..kLargestPictureSide.
bool WritePicture(const std::wstring& path, int32_t width, int32_t height, int32_t rgb);

}  // namespace PowerPoint::detail
