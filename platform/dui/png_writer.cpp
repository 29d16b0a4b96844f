/*
 * Looks through the GDI+ encoders for the one whose MIME type is image/png and saves with its
 * class id; false means that none was found or the save failed.
 */
#include "platform/dui/png_writer.h"

#include <string_view>
#include <vector>

#include "platform/gfx/gdiplus.h"

namespace DuiLib {

bool WritePng(Gdiplus::Image& image, const wchar_t* file) {
  UINT count = 0;
  UINT size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<Gdiplus::ImageCodecInfo> codecs(count);
  Gdiplus::GetImageEncoders(count, size, codecs.data());
  for (const Gdiplus::ImageCodecInfo& codec : codecs) {
    if (std::wstring_view(codec.MimeType) == L"image/png") return image.Save(file, &codec.Clsid) == Gdiplus::Ok;
  }
  return false;
}

}  // namespace DuiLib
