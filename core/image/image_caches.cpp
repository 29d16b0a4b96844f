#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/decoded_image.h"
#include "platform/gfx/font.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/solid_brush.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/texture_brush.h"
#include "platform/dui/language.h"
#include "platform/win/temp_path.h"
#include "platform/win/utf8.h"

using namespace Gdiplus;

namespace {

constexpr int kPlaceholderCaptionFontId = 900;

std::wstring Hex(const wchar_t* format, unsigned value) {
  wchar_t text[16];
  std::swprintf(text, 16, format, value);
  return text;
}

std::wstring TempFolder() {
  wchar_t buffer[520] = {};
  return GetTempPath(520, buffer) ? std::wstring(buffer) : std::wstring();
}

std::wstring CacheFolder(const wchar_t* name) { return ProgramPath(L"Cache", name) + kPathSeparator; }

// A copy scaled to the limits, named by the source's content and the limits,
// so that copies for different limits never share a file.
std::wstring ScaledCopyName(uint32_t crc, int heightLimit, int widthLimit) {
  return TempFolder() + Hex(L"%X", crc) + L"_" + std::to_wstring(widthLimit) + L"x" + std::to_wstring(heightLimit) +
         L".png";
}

bool SavePng(Image& image, const std::wstring& path) {
  CLSID png;
  if (!GetEncoderClsid(L"image/png", &png)) {
    return false;
  }
  return WriteCached(path, [&](const std::wstring& temporary) { return image.Save(temporary.c_str(), &png) == Ok; });
}

bool ResizeIntoCache(const std::wstring& source, const std::wstring& cached, int heightLimit, int widthLimit) {
  return WriteCached(cached, [&](const std::wstring& temporary) {
    return ResizeImageFile(source, temporary, heightLimit, widthLimit, L"image/png");
  });
}

// Process-wide skin images, loaded once (a failed load is kept too).
Bitmap* SkinImage(const wchar_t* relative) {
  return Bitmap::FromFile((GetSkinDirectory() + NativeRelativePath(relative)).c_str());
}

Bitmap* WordCardBackground() {
  static Bitmap* background = SkinImage(L"Commom\\WordCardBK.png");
  return background;
}

Bitmap* PlaceholderShade() {
  static Bitmap* shade = SkinImage(L"Commom\\Shade.png");
  return shade;
}

}  // namespace

// Cached files are written to a name of the writer's own and renamed into
// place, so two workers making the same file never interleave and a reader
// never takes half a file for a cached one.
bool WriteCached(const std::wstring& path, const std::function<bool(const std::wstring&)>& write) {
  static std::atomic<unsigned> counter{0};
  std::wstring temporary =
      path + L".part" + std::to_wstring(::getpid()) + L"_" + std::to_wstring(counter.fetch_add(1));
  if (!write(temporary)) {
    DeleteFileByPath(temporary);
    return false;
  }
  std::error_code error;
  std::filesystem::rename(ToFsPath(temporary), ToFsPath(path), error);
  if (error) {
    DeleteFileByPath(temporary);
  }
  return !error;
}

std::recursive_mutex& ImageHelpersLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::wstring MakeScaledImageCache(const std::wstring& path, int* width, int* height) {
  // A picture that fits the screen is used as it is: it only has to decode,
  // which reads no more of the file than its pixels, where loading it would
  // read the whole file (a download may be megabytes longer than its picture).
  int statedWidth = 0;
  int statedHeight = 0;
  if (!orva::gfx::ReadImageFileSize(ToFsPath(path), &statedWidth, &statedHeight)) {
    return path;
  }
  const auto [screenWidth, screenHeight] = ImageScreenSize();
  if (statedWidth <= screenWidth && statedHeight <= screenHeight) {
    if (orva::gfx::ImageFileDecodes(ToFsPath(path))) {
      *width = statedWidth;
      *height = statedHeight;
    }
    return path;
  }
  std::unique_ptr<Image> image(Image::FromFile(path.c_str()));
  if (!image) {
    return path;
  }
  *width = static_cast<int>(image->GetWidth());
  *height = static_cast<int>(image->GetHeight());
  std::optional<uint32_t> crc = TryGetFileCrc32(path);
  if (!crc) {
    return path;
  }
  std::wstring cached = ScaledCopyName(*crc, screenHeight, screenWidth);
  if (!FileExists(cached) && !ResizeIntoCache(path, cached, screenHeight, screenWidth)) {
    return path;
  }
  // The size of the picture handed back, not of the screen: callers place it by these.
  std::unique_ptr<Image> saved(Image::FromFile(cached.c_str()));
  if (!saved) {
    return path;
  }
  *width = static_cast<int>(saved->GetWidth());
  *height = static_cast<int>(saved->GetHeight());
  return cached;
}

std::wstring MakeResizedImageCache(const std::wstring& path, const int* heightLimit, const int* widthLimit) {
  std::optional<uint32_t> crc = TryGetFileCrc32(path);
  if (!crc) {
    return path;
  }
  std::wstring cached = ScaledCopyName(*crc, *heightLimit, *widthLimit);
  if (FileExists(cached) || ResizeIntoCache(path, cached, *heightLimit, *widthLimit)) {
    return cached;
  }
  return path;
}

std::wstring RenderWordCardImage(const std::wstring& path) {
  std::optional<uint32_t> crc = TryGetFileCrc32(path);
  if (!crc) {
    return path;
  }
  std::wstring folder = CacheFolder(L"WordCard");
  std::wstring cached = folder + Hex(L"%08X", *crc) + L".png";
  if (FileExists(cached)) {
    return cached;
  }
  std::unique_ptr<Image> picture(Image::FromFile(path.c_str()));
  std::lock_guard guard(ImageHelpersLock());
  Bitmap* background = WordCardBackground();
  if (!background || !picture) {
    return path;
  }
  CreateDirectoryTree(folder);
  // Each card on a fresh copy, so no card shows through the next one.
  INT width = static_cast<INT>(background->GetWidth());
  INT height = static_cast<INT>(background->GetHeight());
  Bitmap card(width, height, PixelFormat32bppARGB);
  Graphics graphics(&card);
  graphics.DrawImage(background, Rect(0, 0, width, height), 0, 0, width, height, UnitPixel);
  INT pictureWidth = static_cast<INT>(picture->GetWidth());
  INT pictureHeight = static_cast<INT>(picture->GetHeight());
  graphics.DrawImage(picture.get(), Rect(17, 10, pictureWidth, pictureHeight - 6), 0, 2, pictureWidth,
                     pictureHeight, UnitPixel);
  return SavePng(card, cached) ? cached : path;
}

namespace {

// The caption's key: different captions on one picture are different placeholders.
uint32_t CaptionKey(const std::wstring& caption) {
  std::string utf8 = orva::win::ToUtf8(caption);
  return Crc32(utf8.data(), utf8.size());
}

void DrawCaption(Graphics& graphics, Bitmap& shade, const std::wstring& caption, int displayWidth, REAL width,
                 REAL height) {
  std::wstring family = DuiLib::CLanguage::GetText(kPlaceholderCaptionFontId).GetData();
  Font font(family.empty() ? L"Sans" : family.c_str(), displayWidth < 100 ? 14.0f : 18.0f, FontStyleBold, UnitPixel);
  RectF measured;
  graphics.MeasureString(L"Ag", 2, &font, RectF(0, 0, width, height), nullptr, &measured);
  REAL lineHeight = measured.Height;
  auto shadeWidth = static_cast<REAL>(shade.GetWidth());
  auto shadeHeight = static_cast<REAL>(shade.GetHeight());
  graphics.DrawImage(&shade, RectF(0, (height - lineHeight - 20) * 0.5f, width, lineHeight + 20), 0, 0,
                     shadeWidth - 1, shadeHeight - 1, UnitPixel);
  StringFormat format;
  format.SetAlignment(StringAlignmentCenter);
  format.SetLineAlignment(StringAlignmentCenter);
  SolidBrush white(Color(0xFF, 0xFF, 0xFF, 0xFF));
  graphics.SetTextRenderingHint(TextRenderingHintSystemDefault);
  graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  graphics.DrawString(caption.c_str(), static_cast<INT>(caption.size()), &font,
                      RectF(0, (height - lineHeight) * 0.5f, width, lineHeight + 2), &format, &white);
}

}  // namespace

std::wstring RenderPlaceholderImage(const std::wstring& path, const std::wstring& caption, int* width, int* height) {
  std::optional<uint32_t> crc = TryGetFileCrc32(path);
  if (!crc) {
    return path;
  }
  std::wstring folder = CacheFolder(L"PlaceHolder");
  std::wstring cached = folder + Hex(L"%08X", *crc) + L"_" + Hex(L"%08X", CaptionKey(caption)) + L".png";
  if (FileExists(cached)) {
    if (std::unique_ptr<Image> existing{Image::FromFile(cached.c_str())}) {
      *width = static_cast<int>(existing->GetWidth());
      *height = static_cast<int>(existing->GetHeight());
    }
    return cached;
  }
  std::unique_ptr<Bitmap> picture(Bitmap::FromFile(path.c_str()));
  std::lock_guard guard(ImageHelpersLock());
  Bitmap* shade = PlaceholderShade();
  if (!shade || !picture) {
    return path;
  }
  CreateDirectoryTree(folder);
  auto pictureWidth = static_cast<REAL>(picture->GetWidth());
  auto pictureHeight = static_cast<REAL>(picture->GetHeight());
  {
    Graphics graphics(picture.get());
    if (!caption.empty()) {
      DrawCaption(graphics, *shade, caption, *width, pictureWidth, pictureHeight);
    }
  }
  *width = static_cast<int>(picture->GetWidth());
  *height = static_cast<int>(picture->GetHeight());
  return SavePng(*picture, cached) ? cached : path;
}

std::wstring MakeRoundHeadIcon(const std::wstring& path, int key) {
  std::unique_ptr<Image> picture(Image::FromFile(path.c_str()));
  std::optional<uint32_t> crc = TryGetFileCrc32(path);
  if (!picture || !crc) {
    return path;
  }
  std::wstring folder = CacheFolder(L"HeadIcon");
  CreateDirectoryTree(folder);
  std::wstring cached = folder + Hex(L"%X", static_cast<unsigned>(key)) + L"_" + Hex(L"%08X", *crc) + L".png";
  if (FileExists(cached)) {
    return cached;
  }
  INT width = static_cast<INT>(picture->GetWidth());
  INT height = static_cast<INT>(picture->GetHeight());
  INT side = std::min(width, height);
  if (side <= 0) {
    return path;
  }
  Bitmap icon(side, side, PixelFormat32bppARGB);
  {
    Graphics graphics(&icon);
    graphics.SetSmoothingMode(SmoothingModeHighQuality);
    TextureBrush brush(picture.get(), WrapModeClamp, (width - side) / 2, (height - side) / 2, side, side);
    graphics.FillEllipse(&brush, 0, 0, side, side);
  }
  return SavePng(icon, cached) ? cached : path;
}
