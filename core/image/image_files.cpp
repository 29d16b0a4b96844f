#include "core/image/image_helpers.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "core/text/program_paths.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/image_encoders.h"
#include "platform/dui/render_engine.h"

using namespace Gdiplus;

bool GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid) {
  UINT count = 0;
  UINT size = 0;
  if (GetImageEncodersSize(&count, &size) != Ok || size == 0 || mimeType == nullptr) {
    return false;
  }
  std::vector<ImageCodecInfo> encoders(count);
  if (GetImageEncoders(count, size, encoders.data()) != Ok) {
    return false;
  }
  for (const ImageCodecInfo& encoder : encoders) {
    if (encoder.MimeType && std::wcscmp(encoder.MimeType, mimeType) == 0) {
      *clsid = encoder.Clsid;
      return true;
    }
  }
  return false;
}

bool IsPngFile(const std::wstring& path) {
  static constexpr unsigned char kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  std::ifstream file(ToFsPath(path), std::ios::binary);
  unsigned char head[8] = {};
  return file.read(reinterpret_cast<char*>(head), 8) && std::memcmp(head, kSignature, 8) == 0;
}

bool StartsLikePicture(std::string_view head) {
  for (std::string_view magic : {std::string_view("\x89PNG", 4), std::string_view("\xFF\xD8\xFF", 3),
                                 std::string_view("GIF8", 4), std::string_view("BM", 2)}) {
    if (head.substr(0, magic.size()) == magic) {
      return true;
    }
  }
  return false;
}

namespace {

// The target size by the resize rules; a picture no wider than high within the
// height limit keeps its own size (the fitted sizes callers pass expect that).
std::pair<float, float> TargetSize(float width, float height, float heightLimit, float widthLimit) {
  if (width > height) {
    float targetHeight = height / (width / widthLimit);
    if (heightLimit < targetHeight) {
      return {width / (height / heightLimit), heightLimit};
    }
    return {widthLimit, targetHeight};
  }
  if (height > heightLimit) {
    return {width / (height / heightLimit), heightLimit};
  }
  return {width, height};
}

}  // namespace

bool ResizeImageFile(const std::wstring& source, const std::wstring& destination, int heightLimit, int widthLimit,
                     const wchar_t* mimeType) {
  std::unique_ptr<Image> image(Image::FromFile(source.c_str()));
  return image && ResizeImageFile(*image, source, destination, heightLimit, widthLimit, mimeType);
}

bool ResizeImageFile(Image& image, const std::wstring& source, const std::wstring& destination, int heightLimit,
                     int widthLimit, const wchar_t* mimeType) {
  auto width = static_cast<float>(image.GetWidth());
  auto height = static_cast<float>(image.GetHeight());
  if (width == 0 || height == 0) {
    return false;
  }
  auto [targetWidth, targetHeight] =
      TargetSize(width, height, static_cast<float>(heightLimit), static_cast<float>(widthLimit));
  if (mimeType == nullptr) {
    mimeType = IsPngFile(source) ? L"image/png" : L"image/jpeg";
  }
  CLSID encoder;
  if (!GetEncoderClsid(mimeType, &encoder)) {
    return false;
  }
  auto outWidth = static_cast<INT>(targetWidth);
  auto outHeight = static_cast<INT>(targetHeight);
  if (outWidth <= 0 || outHeight <= 0) {
    return false;
  }
  Bitmap scaled(outWidth, outHeight, PixelFormat32bppARGB);
  Graphics graphics(&scaled);
  bool drawn = graphics.SetInterpolationMode(InterpolationModeDefault) == Ok &&
               graphics.SetSmoothingMode(SmoothingModeDefault) == Ok &&
               graphics.DrawImage(&image, RectF(0, 0, targetWidth, targetHeight), 0, 0, width, height,
                                  UnitPixel) == Ok;
  return drawn && scaled.Save(destination.c_str(), &encoder) == Ok;
}

std::pair<int, int> GetImageFitSize(const std::wstring& path, int boxWidth, int boxHeight) {
  return FitImageSize(DuiLib::CRenderEngine::GetImageSize(path.c_str()), boxWidth, boxHeight);
}

std::pair<int, int> FitImageSize(SIZE size, int boxWidth, int boxHeight) {
  float width = static_cast<float>(size.cx);
  float height = static_cast<float>(size.cy);
  if (size.cx <= 0 || size.cy <= 0 || boxWidth <= 0 || boxHeight <= 0) {
    return {0, 0};
  }
  if (static_cast<float>(boxWidth) / static_cast<float>(boxHeight) < width / height) {
    if (width > static_cast<float>(boxWidth)) {
      return {boxWidth, static_cast<int>(height / (width / static_cast<float>(boxWidth)))};
    }
    return {size.cx, size.cy};
  }
  if (height > static_cast<float>(boxHeight)) {
    return {static_cast<int>(width / (height / static_cast<float>(boxHeight))), boxHeight};
  }
  return {size.cx, size.cy};
}
