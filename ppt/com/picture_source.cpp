#include "ppt/com/picture_source.h"

#include <memory>

#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "platform/gfx/image.h"

namespace {

std::optional<SPictureSource> Refused(const std::wstring& path) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Picture refused, it cannot be read: %s", path.c_str());
  return std::nullopt;
}

}  // namespace

std::optional<SPictureSource> ScreenFittedPicture(const std::wstring& path) {
  SPictureSource source;
  source.path = MakeScaledImageCache(path, &source.width, &source.height);
  if (source.width <= 0 || source.height <= 0) return Refused(path);
  return source;
}

std::optional<SPictureSource> ReadablePicture(const std::wstring& path) {
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(path.c_str()));
  if (!image || image->GetWidth() == 0 || image->GetHeight() == 0) return Refused(path);
  return SPictureSource{path, static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight())};
}

std::optional<SPictureSource> WordCardPicture(const std::wstring& cardText) {
  const std::wstring card = RenderWordCardImage(cardText);
  if (card.empty()) return std::nullopt;
  return ReadablePicture(card);
}

std::pair<int, int> PictureFitSize(const std::wstring& path, int boxWidth, int boxHeight) {
  return GetImageFitSize(path, boxWidth, boxHeight);
}

std::wstring InteractiveThumbnail(const std::wstring& folder, bool isTool) {
  return GetOrCreateInteractiveThumbnail(folder, isTool ? 1 : 0);
}
