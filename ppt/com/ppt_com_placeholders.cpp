// Download placeholders: a picture that marks where a cloud resource will land
// while it downloads, and its replacement by the resource once it has come.
// Only the placeholder's slide carries over; the resource is placed by its own
// insert from the command's arguments.
#include <cstdio>

#include "core/log/log.h"
#include "ppt/com/picture_source.h"
#include "ppt/com/ppt_com_controller.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kPlaceHolderTag[] = L"PLACE_HOLDER";
constexpr wchar_t kPlaceHolderInfoTag[] = L"PH_INFO";
constexpr float kCascadeStep = 20;
constexpr int kSlideGone = -1;

// Over the topmost earlier placeholder, stepped right and down.
void CascadeOverEarlierPlaceHolder(Shapes& shapes, SShapeBox& box) {
  for (int index = shapes.GetCount(); index >= 1; --index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    Tags tags = shape.GetTags();
    if (!tags || tags.Item(kPlaceHolderTag).empty()) continue;
    box.left = shape.GetLeft() + kCascadeStep;
    box.top = shape.GetTop() + kCascadeStep;
    return;
  }
}

void TagPlaceHolder(Shape& shape) {
  Tags tags = shape.GetTags();
  if (!tags) return;
  tags.Add(kPlaceHolderTag, kPlaceHolderTag);
  wchar_t info[64];
  std::swprintf(info, std::size(info), L"%d,%d,%d,%d", static_cast<int>(shape.GetLeft()),
                static_cast<int>(shape.GetTop()), static_cast<int>(shape.GetWidth()),
                static_cast<int>(shape.GetHeight()));
  tags.Add(kPlaceHolderInfoTag, info);
}

}  // namespace

bool CPPTComController::InsertPlaceHolder(const wchar_t* picturePath, int* slideIdOut, int* shapeIdOut,
                                          HWND* windowOut, int, int, int widthPx, int heightPx, int slideIndex) {
  return Guarded<bool>(false, [&] {
    if (!IsPPTActive()) return false;
    DocumentWindow window = GetActiveDocumentWindow();
    if (!window) return false;
    if (windowOut) *windowOut = window.GetHWND();
    _Slide target = GetTargetSlide(slideIndex, false, ppLayoutBlank, false);
    if (!target) return false;
    if (slideIdOut) *slideIdOut = target.GetSlideID();
    Shapes shapes = target.GetShapes();
    if (!shapes) return false;
    int slideWidth = 0;
    int slideHeight = 0;
    GetSlideSize(slideWidth, slideHeight);
    std::optional<SShapeBox> box = PlaceHolderBox(static_cast<float>(slideWidth), static_cast<float>(slideHeight),
                                                  widthPx, heightPx);
    if (!box) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PlaceHolder refused: picture of %d x %d", widthPx,
               heightPx);
      return false;
    }
    if (!ReadablePicture(picturePath)) return false;
    CascadeOverEarlierPlaceHolder(shapes, *box);
    Shape shape = shapes.AddPicture(picturePath, msoFalse, msoTrue, box->left, box->top, box->width, box->height);
    if (!shape) return false;
    if (shapeIdOut) *shapeIdOut = shape.GetId();
    TagPlaceHolder(shape);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Insert PlaceHolder Sucess");
    return true;
  });
}

int CPPTComController::ReplacePlaceHolderOnSlide(int slideId, int shapeId,
                                                const std::function<int(_Slide& slide)>& replace) {
  return Guarded<int>(0, [&] {
    _Slide slide = FindSlideById(slideId);
    if (!slide) return kSlideGone;
    DeleteShapeById(slide, shapeId);
    return replace(slide);
  }, ELock::AlreadyHeld);
}

int CPPTComController::ReplacePlaceHolder(int slideId, int shapeId, const std::function<int(int)>& insert) {
  return ReplacePlaceHolderOnSlide(slideId, shapeId, [&](_Slide& slide) { return insert(slide.GetSlideIndex()); });
}

int CPPTComController::ReplacePlaceHolderWithPicture(const wchar_t* path, int slideId, int shapeId, int x, int y,
                                                     int widthPx, int heightPx) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    int slideIdOut = slideId;
    int shapeIdSlot = shapeId;
    return InsertPicture(path, &slideIdOut, &shapeIdSlot, x, y, widthPx, heightPx, slideIndex, 0);
  });
}

int CPPTComController::ReplacePlaceHolderWithEBook(CByteStream* pages, int* slideId, int* shapeId) {
  if (!slideId || !shapeId) return 0;
  return ReplacePlaceHolder(*slideId, *shapeId,
                            [&](int slideIndex) { return InsertEBook(pages, slideId, shapeId, slideIndex); });
}

int CPPTComController::ReplacePlaceHolderWithWordCard(const wchar_t* cardText, const wchar_t* cardInfo, int slideId,
                                                      int shapeId) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    int slideIdOut = slideId;
    int shapeIdOut = shapeId;
    return InsertWordCard(cardText, cardInfo, &slideIdOut, &shapeIdOut, slideIndex);
  });
}

int CPPTComController::ReplacePlaceHolderWithPictureLink(const wchar_t* path, int slideId, int shapeId,
                                                         const wchar_t* linkAddress, int x, int y, int widthPx,
                                                         int heightPx) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    int slideIdOut = slideId;
    int shapeIdOut = shapeId;
    return InsertPictureLink(path, &slideIdOut, &shapeIdOut, linkAddress, x, y, widthPx, heightPx, slideIndex);
  });
}
