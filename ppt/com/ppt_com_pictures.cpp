// Picture shapes on slides: pictures from the cloud or the disk, the same with
// a click hyperlink, e-book pages one per new slide, new-word cards in columns,
// phone pictures at an exact rectangle, and text written into a slide.
#include <chrono>
#include <cwchar>
#include <cwctype>
#include <thread>

#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/language.h"
#include "ppt/com/picture_source.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/com/resource_marks.h"
#include "ppt/com/shape_text.h"
#include "ppt/controller/ebook_pages.h"

using namespace PowerPoint;

namespace {

constexpr int kQuestionSlide = -3;
constexpr float kShapeTextSize = 50;
constexpr int kNoCurrentSlide = -2;
constexpr wchar_t kQuestionControl[] = L"qzcef1";
constexpr wchar_t kOwnScheme[] = L"zezudovudiza";
constexpr wchar_t kPictureTip[] = L"点击查看大图";
constexpr int kWordCardTipId = 123056;
constexpr wchar_t kWordCardTag[] = L"WORDCARD";
constexpr wchar_t kWordCardImageTag[] = L"WORDCARD_IMAGE";
constexpr wchar_t kWordCardInfoTag[] = L"WORDCARD_INFO";

void Put(int* out, int value) {
  if (out) *out = value;
}

bool IsOwnScheme(const wchar_t* address) {
  if (!address || std::wcslen(address) != std::wcslen(kOwnScheme)) return false;
  for (size_t i = 0; address[i]; ++i) {
    if (static_cast<wchar_t>(std::towlower(address[i])) != kOwnScheme[i]) return false;
  }
  return true;
}

std::wstring PictureLinkAddress(int slideId, int shapeId, const SPictureSource& picture, uint32_t crc) {
  wchar_t address[256];
  std::swprintf(address, std::size(address), L"%ls://%ls=%ls&SlideId=%d&ShapeId=%d&Width=%d&Height=%d&Crc=%u",
                kOwnScheme, L"LinkType", L"PICTURE", slideId, shapeId, picture.width, picture.height, crc);
  return address;
}

// Card information is stored as the command gave it, of any length, and the link closed by a "/" as the office
// host closes it: the link reader takes the pairs up to that one, so a package folder's own slashes stay inside.
std::wstring WordCardLinkAddress(const std::wstring& cardInfo) {
  return std::wstring(kOwnScheme) + L"://LinkType=" + kWordCardTag + L"&" + cardInfo + L"/";
}

void SetClickLink(Shape& shape, const std::wstring& address, const std::wstring& tip) {
  Hyperlink link = shape.GetActionSettings().Item(ppMouseClick).GetHyperlink();
  link.PutAddress(address);
  if (!tip.empty()) link.PutScreenTip(tip);
}

// The top-left corner of the topmost word card on the slide; 0, 0 without one.
SSlidePoint LastWordCard(Shapes& shapes) {
  for (int index = shapes.GetCount(); index >= 1; --index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    Tags tags = shape.GetTags();
    const bool tagged = tags && !tags.Item(kWordCardTag).empty();
    if (tagged || shape.GetAlternativeText().find(kWordCardTag) != std::wstring::npos) {
      return {shape.GetLeft(), shape.GetTop()};
    }
  }
  return {};
}

}  // namespace

SShapeBox CPPTComController::PlaceOnActiveSlide(int x, int y, int widthPx, int heightPx, EShrink shrinkWhen) {
  int slideWidth = 0;
  int slideHeight = 0;
  GetSlideSize(slideWidth, slideHeight);
  SSlidePoint onSlide;
  if (x != kNotGiven && y != kNotGiven) {
    const FloatPair point = ScreenToSlidePoint(x, y);
    onSlide = {point.first, point.second};
  }
  return PlaceOnSlide(static_cast<float>(slideWidth), static_cast<float>(slideHeight), x, y, widthPx, heightPx,
                      onSlide, shrinkWhen);
}

std::optional<CPPTComController::STarget> CPPTComController::SelectedTarget(int slideIndex, bool addNew, int layout) {
  if (!IsPPTActive()) return std::nullopt;
  STarget target;
  target.slide = GetTargetSlide(slideIndex, addNew, layout, true);
  if (!target.slide) return std::nullopt;
  target.shapes = target.slide.GetShapes();
  if (!target.shapes) return std::nullopt;
  int width = 0;
  int height = 0;
  GetSlideSize(width, height);
  target.width = static_cast<float>(width);
  target.height = static_cast<float>(height);
  return target;
}

int CPPTComController::InsertPicture(const wchar_t* path, int* slideIdOut, int*, int x, int y, int widthPx,
                                     int heightPx, int slideIndex, int) {
  return Guarded<int>(0, [&] {
    if (!IsPPTActive()) return 0;
    std::optional<SPictureSource> picture = ScreenFittedPicture(path);
    if (!picture) return 0;
    _Slide target = GetTargetSlide(slideIndex, false, ppLayoutBlank, false);
    if (!target) return 0;
    if (SlideHasControlNamed(target, {kQuestionControl})) return kQuestionSlide;
    Put(slideIdOut, target.GetSlideID());
    Shapes shapes = target.GetShapes();
    if (!shapes) return 0;
    const SShapeBox box = PlaceOnActiveSlide(x, y, widthPx, heightPx);
    Shape shape = shapes.AddPicture(picture->path, msoFalse, msoTrue, box.left, box.top, box.width, box.height);
    return shape ? 1 : 0;
  });
}

int CPPTComController::InsertPictureLink(const wchar_t* path, int* slideIdOut, int* shapeIdOut,
                                         const wchar_t* linkAddress, int x, int y, int widthPx, int heightPx,
                                         int slideIndex) {
  return Guarded<int>(0, [&] {
    if (!IsPPTActive()) return 0;
    std::optional<SPictureSource> picture = ScreenFittedPicture(path);
    if (!picture) return 0;
    _Slide target = GetTargetSlide(slideIndex, false, ppLayoutTitle, true);
    if (!target) return 0;
    const int slideId = target.GetSlideID();
    Put(slideIdOut, slideId);
    Shapes shapes = target.GetShapes();
    if (!shapes) return 0;
    const SShapeBox box = PlaceOnActiveSlide(x, y, widthPx, heightPx);
    Shape shape = shapes.AddPicture(picture->path, msoFalse, msoTrue, box.left, box.top, box.width, box.height);
    if (!shape) return 0;
    if (IsOwnScheme(linkAddress)) {
      const uint32_t crc = GetFileCrc32(picture->path);
      SetClickLink(shape, PictureLinkAddress(slideId, shape.GetId(), *picture, crc), kPictureTip);
    } else {
      SetClickLink(shape, linkAddress ? linkAddress : L"", {});
    }
    Put(shapeIdOut, shape.GetId());
    return 1;
  });
}

int CPPTComController::InsertEBook(CByteStream* pages, int* slideIdOut, int* shapeIdOut, int slideIndex) {
  return Guarded<int>(0, [&] {
    if (!IsPPTActive() || !pages) return 0;
    const std::vector<std::wstring> paths = ReadEBookPages(*pages);
    if (paths.empty()) return 1;
    std::optional<SPictureSource> first = ReadablePicture(paths.front());
    if (!first) return 0;
    Slides slides = GetSlides();
    if (!slides) return 0;
    int position = 0;
    if (slides.GetCount() > 0) {
      position = slideIndex != 0 ? slideIndex : GetCurrentSlideIndex();
      if (position == 0) position = slides.GetCount();
    }
    int slideWidth = 0;
    int slideHeight = 0;
    GetSlideSize(slideWidth, slideHeight);
    auto [width, height] = PictureFitSize(first->path, slideWidth, slideHeight);
    const float left = (slideWidth - width) * 0.5f;
    const float top = (slideHeight - height) * 0.5f;
    _Slide slide;
    Shape picture;
    for (const std::wstring& page : paths) {
      slide = slides.Add(++position, ppLayoutBlank);
      if (!slide) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      picture = slide.GetShapes().AddPicture(page, msoFalse, msoTrue, left, top, static_cast<float>(width),
                                             static_cast<float>(height));
      if (!picture) return 0;
    }
    Put(slideIdOut, slide.GetSlideID());
    Put(shapeIdOut, picture.GetId());
    try {
      slide.Select();
    } catch (const _com_error& error) {
      RecordError(error, EReport::Quiet);
    }
    return 1;
  });
}

int CPPTComController::InsertWordCard(const wchar_t* cardText, const wchar_t* cardInfo, int* slideIdOut,
                                      int* shapeIdOut, int slideIndex) {
  return Guarded<int>(0, [&] {
    if (!IsPPTActive()) return 0;
    std::optional<SPictureSource> card = WordCardPicture(cardText ? cardText : L"");
    if (!card) return 0;
    _Slide target = GetTargetSlide(slideIndex, false, ppLayoutTitle, true);
    if (!target) return 0;
    if (SlideHasControlNamed(target, {kQuestionControl})) return kQuestionSlide;
    Put(slideIdOut, target.GetSlideID());
    Shapes shapes = target.GetShapes();
    Tags slideTags = target.GetTags();
    if (!shapes || !slideTags) return 0;
    int slideWidth = 0;
    int slideHeight = 0;
    GetSlideSize(slideWidth, slideHeight);
    const SSlidePoint last = LastWordCard(shapes);
    const SSlidePoint at = NextWordCardPosition(static_cast<float>(slideWidth), static_cast<float>(slideHeight),
                                                last.x, last.y);
    Shape picture = shapes.AddPicture(card->path, msoFalse, msoTrue, at.x, at.y, kWordCardWidth, kWordCardHeight);
    if (!picture) return 0;
    picture.PutLeft(at.x);
    picture.PutTop(at.y);
    picture.PutWidth(kWordCardWidth);
    picture.PutHeight(kWordCardHeight);
    Tags tags = picture.GetTags();
    if (!tags) return 0;
    const std::wstring info = cardInfo ? cardInfo : L"";
    tags.Add(kWordCardTag, kWordCardTag);
    tags.Add(kWordCardImageTag, cardText ? cardText : L"");
    tags.Add(kWordCardInfoTag, info);
    picture.PutAlternativeText(kWordCardTag + info);
    SetClickLink(picture, WordCardLinkAddress(info), DuiLib::CLanguage::GetText(kWordCardTipId).GetData());
    Put(shapeIdOut, picture.GetId());
    slideTags.Add(kWordCardTag, kWordCardTag);
    MarkResourceSlide(kWordCardKind, target);
    return 1;
  });
}

int CPPTComController::InsertPictureAt(const wchar_t* path, int* shapeIdOut, float left, float top, float width,
                                       float height, int slideId) {
  Put(shapeIdOut, -1);
  return Guarded<int>(0, [&] {
    if (!IsPPTActive()) return 0;
    _Slide slide;
    if (slideId == -1) {
      const int current = GetCurrentSlideIndex();
      if (current == 0) return kNoCurrentSlide;
      Slides slides = GetSlides();
      if (slides) slide = slides.Item(VARIANT::I4(current));
    } else {
      slide = FindSlideById(slideId);
    }
    if (!slide) return 0;
    std::optional<SPictureSource> picture = ScreenFittedPicture(path);
    if (!picture) return 0;
    Shape shape = slide.GetShapes().AddPicture(picture->path, msoFalse, msoTrue, left, top, width, height);
    if (!shape) return 0;
    Put(shapeIdOut, shape.GetId());
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::SetShapeText(const wchar_t* text, int shapeIndex, int slideIndex) {
  return Guarded<int>(0, [&] {
    _Slide target = GetTargetSlide(slideIndex, false, ppLayoutTitle, true);
    if (!target) return 0;
    Shapes shapes = target.GetShapes();
    Shape shape;
    if (shapes.GetCount() < shapeIndex) {
      int slideWidth = 0;
      int slideHeight = 0;
      GetSlideSize(slideWidth, slideHeight);
      shape = shapes.AddShape(msoShapeRectangle, 0, 0, static_cast<float>(slideWidth),
                              static_cast<float>(slideHeight));
    } else {
      shape = shapes.Item(VARIANT::I4(shapeIndex));
    }
    const std::wstring written = text ? text : L"";
    if (shape.GetType() == msoTextEffect) {
      shape.GetTextFrame().GetTextRange().PutText(written);
    } else {
      WriteTextOnWhite(shape, written, kShapeTextSize);
    }
    return 1;
  });
}
