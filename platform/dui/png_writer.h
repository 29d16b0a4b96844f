// Writes a picture as a PNG file through the drawing layer's encoders.
#pragma once

namespace Gdiplus {
class Image;
}

namespace DuiLib {

bool WritePng(Gdiplus::Image& image, const wchar_t* file);

}  // namespace DuiLib
