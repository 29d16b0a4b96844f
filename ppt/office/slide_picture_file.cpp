/*
 * Renders one slide to a numbered picture file. The extension picks a MIME type first, and that
 * type decides the route: a bitmap is exported straight to its final name, while the other formats
 * go through a temporary bitmap in the same folder, which GDI+ re-encodes and which is then
 * deleted. GDI+ must already be started when a format other than bmp is asked for.
 */
#include "ppt/office/slide_picture_file.h"

#include <cwctype>
#include <memory>

#include "core/files/file_helpers.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/gfx/image.h"

namespace {

struct SPictureKind {
  const wchar_t* extension;
  const wchar_t* mimeType;
};

constexpr SPictureKind kPictureKinds[] = {
    {L"jpg", L"image/jpeg"}, {L"jpeg", L"image/jpeg"}, {L"png", L"image/png"}, {L"bmp", L"image/bmp"}};

// The extension comes without its dot and in any case: "PNG" gives image/png. Null means the
// format cannot be written.
const wchar_t* MimeTypeOfExtension(std::wstring extension) {
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  for (const SPictureKind& kind : kPictureKinds) {
    if (extension == kind.extension) return kind.mimeType;
  }
  return nullptr;
}

std::wstring SlideFile(const std::wstring& folder, int number, const std::wstring& extension) {
  return JoinPath(folder, L"Slide_" + std::to_wstring(number) + L"." + extension);
}

// The image must be gone before the caller deletes the bitmap, since GDI+ keeps a file open as
// long as the Image made from it lives. Returning from this function ends it.
bool Encode(const std::wstring& bitmap, const std::wstring& target, const wchar_t* mimeType) {
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(bitmap.c_str()));
  CLSID encoder;
  if (!image || !GetEncoderClsid(mimeType, &encoder)) return false;
  return image->Save(target.c_str(), &encoder) == Gdiplus::Ok;
}

}  // namespace

bool ExportSlidePicture(UNO::IDrawPage* slide, const std::wstring& folder, int number, const std::wstring& extension) {
  const wchar_t* mimeType = MimeTypeOfExtension(extension);
  if (mimeType == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A slide cannot be written as .%s", extension.c_str());
    return false;
  }
  const std::wstring target = SlideFile(folder, number, extension);
  // Has to return here: the temporary bitmap below would have the target's own name, and deleting
  // it would remove the result.
  if (std::wstring(mimeType) == L"image/bmp") return slide->ExportThumbnail(target.c_str());
  const std::wstring bitmap = SlideFile(folder, number, L"bmp");
  const bool written = slide->ExportThumbnail(bitmap.c_str()) && Encode(bitmap, target, mimeType);
  // Runs whether or not rendering and encoding succeeded.
  DeleteFileByPath(bitmap);
  return written;
}
