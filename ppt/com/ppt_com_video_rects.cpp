// The rectangles of the video controls on the shown slide as fractions of the
// slide, four floats each (left, top, width, height), appended to what the
// caller's list holds: from the live shapes, or from the records the slide
// action store keeps of where they stood at first.
#include "core/log/log.h"
#include "ppt/com/control_names.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/slide_action_store.h"

using namespace PowerPoint;

namespace {

constexpr int kVideoRecord = 1;

void Log(const wchar_t* format, auto... values) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, values...);
}

bool IsVideo(Shape& shape) {
  if (shape.GetType() != msoOLEControlObject) return false;
  const std::wstring name = shape.GetName();
  return NameHolds(name, L"windowsmediaplayer") || NameHolds(name, L"qzplayer");
}

void AppendFractions(std::vector<float>& rects, const float (&box)[4], float width, float height) {
  rects.insert(rects.end(), {box[0] / width, box[1] / height, box[2] / width, box[3] / height});
}

}  // namespace

std::optional<std::pair<float, float>> CPPTComController::SlideSizeForFractions() {
  int width = 1;
  int height = 1;
  GetSlideSize(width, height);
  // A slide without a size gives no fractions rather than a division by zero.
  if (width <= 0 || height <= 0) return std::nullopt;
  return std::make_pair(static_cast<float>(width), static_cast<float>(height));
}

int CPPTComController::ObtainVideoList(std::vector<float>* rects, int* slideIndex) {
  return Guarded<int>(0, [&] {
    _Slide slide = ActiveShowSlide();
    if (!slide || !rects) return 0;
    const int index = slide.GetSlideIndex();
    if (slideIndex) *slideIndex = index;
    const auto size = SlideSizeForFractions();
    if (!size) return 0;
    Shapes shapes = slide.GetShapes();
    for (int i = 1; i <= shapes.GetCount(); ++i) {
      Shape shape = shapes.Item(VARIANT::I4(i));
      if (!IsVideo(shape)) continue;
      const float box[4] = {shape.GetLeft(), shape.GetTop(), shape.GetWidth(), shape.GetHeight()};
      AppendFractions(*rects, box, size->first, size->second);
      const float* added = &*(rects->end() - 4);
      Log(L"CPPTComController::ObtainVideoList-Current, Video:%d, nSlideIdx:%d, Slide(%d, %d), shape(%f, %f, %f, %f), "
          L"left:%f, top:%f, width:%f, height:%f",
          i, index, static_cast<int>(size->first), static_cast<int>(size->second), box[0], box[1], box[2], box[3],
          added[0], added[1], added[2], added[3]);
    }
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::ObtainVideoListOfOrigin(std::vector<float>* rects, int* slideIndex) {
  return Guarded<int>(0, [&] {
    _Slide slide = ActiveShowSlide();
    if (!slide || !rects) return 0;
    const int index = slide.GetSlideIndex();
    if (slideIndex) *slideIndex = index;
    CSlideActionStore* store = GetSlideActionStore();
    if (!store->IsSlideActionStored(index)) {
      Log(L"ObtainVideoListOfOrigin, IsSlideActionStored(%d) false, Call ObtainVideoList", index);
      return ObtainVideoList(rects, slideIndex);
    }
    const auto size = SlideSizeForFractions();
    if (!size) return 0;
    const std::vector<SlideActionRect> records = store->GetSlideActions(index);
    for (size_t at = 0; at < records.size(); ++at) {
      const SlideActionRect& record = records[at];
      if (record.kind != kVideoRecord) continue;
      const float box[4] = {record.left, record.top, record.width, record.height};
      AppendFractions(*rects, box, size->first, size->second);
      const float* added = &*(rects->end() - 4);
      Log(L"CPPTComController::ObtainVideoList-Origin, Video:%d, nSlideIdx:%d, left:%f, top:%f, width:%f, height:%f",
          static_cast<int>(at), index, added[0], added[1], added[2], added[3]);
    }
    return 1;
  }, ELock::AlreadyHeld);
}
