// The marks the program leaves in a presentation to find its resources again:
// the kind tags of the presentation, the slide mark of a resource slide, the
// markers in a picture's alternative text and the names of inserted controls.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>

#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/tool_page_path.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kVersionTag[] = L"[PLUGINVER]";
constexpr int kTagsComplete = 10;
constexpr wchar_t kSlideMark[] = L"[PLUGIN]";
constexpr wchar_t kWordCardTag[] = L"WORDCARD";
// Texts from a presentation are read only this far; no mark lies beyond it.
constexpr size_t kMarkTextLimit = 4096;

struct SKind {
  const wchar_t* tag;  // presentation tag, written with its own name as value
  int bit;
};
constexpr SKind kVideo{L"[VIDEO]", 1};
constexpr SKind kFlash{L"[FLASH]", 2};
constexpr SKind k3D{L"[3D]", 4};
constexpr SKind kVR{L"[VR]", 8};
constexpr SKind kLab{L"[LAB]", 16};
constexpr SKind kWordCard{L"[WORDCARD]", 32};
constexpr SKind kWebControl{L"[QZCEF]", 64};
constexpr SKind k3DCourseware{L"[3DCW]", 128};
constexpr SKind kKinds[] = {kVideo, kFlash, k3D, k3DCourseware, kVR, kLab, kWordCard, kWebControl};

// Alternative-text markers of resource pictures, tested in this order.
struct SMarker {
  const wchar_t* marker;
  SKind kind;
};
constexpr SMarker kMarkers[] = {{L"[VR]", kVR},       {L"[3D]", k3D},          {L"[3DCW]", k3DCourseware},
                                {L"[LAB]", kLab},     {L"[QZCEF]", kWebControl}, {L"[CEF]", kWebControl}};

std::wstring Bounded(std::wstring text) {
  if (text.size() > kMarkTextLimit) text.resize(kMarkTextLimit);
  return text;
}

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

bool TagIsSet(Tags tags, const wchar_t* name) { return tags && Bounded(tags.Item(name)) == name; }

// The leading decimal number of a tag value; text that does not start with one is 0.
int NumberOf(const std::wstring& value) {
  if (value.empty() || !std::iswdigit(value[0])) return 0;
  const long number = std::wcstol(value.c_str(), nullptr, 10);
  return static_cast<int>(std::min<long>(number, 1 << 30));
}

bool IsPictureLike(Shape& shape) {
  const int32_t type = shape.GetType();
  return type == msoPicture || type == msoPlaceholder;
}

// The kind a shape stands for, or null when it is no resource of ours.
const SKind* KindOfShape(Shape& shape) {
  const std::wstring name = Lower(Bounded(shape.GetName()));
  if (Contains(name, L"windowsmediaplayer")) return &kVideo;
  if (Contains(name, L"qzcef")) return &kWebControl;
  if (!IsPictureLike(shape)) return nullptr;
  const std::wstring text = Bounded(shape.GetAlternativeText());
  if (text.empty()) return nullptr;
  for (const SMarker& marker : kMarkers) {
    if (Contains(text, marker.marker)) return &marker.kind;
  }
  return TagIsSet(shape.GetTags(), kWordCardTag) ? &kWordCard : nullptr;
}

std::wstring AddressOf(Shape& shape) {
  IDispatchPtr control = shape.GetOLEFormat().GetObject();
  if (!control) return {};
  std::vector<VARIANT> none;
  VARIANT address;
  if (FAILED(control->Invoke(1, DISPATCH_PROPERTYGET, none, &address))) return {};
  return Bounded(address.bstrVal);
}

}  // namespace

void CPPTComController::MarkResourceSlide(const wchar_t* kind, _Slide slide) {
  SetPresentationTag(kind, kind);
  SetSlideTag(slide, kSlideMark, kSlideMark);
}

int CPPTComController::GetResourceKindFlags(int updateTags, int) {
  return Guarded<int>(0, [&] {
    if (GetOfficeVersionType() < 0) return 0;
    _Presentation presentation = FindPresentationByGuid(false);
    Tags tags = presentation ? presentation.GetTags() : Tags();
    if (!tags) return 0;
    if (NumberOf(Bounded(tags.Item(kVersionTag))) >= kTagsComplete) {
      int kinds = 0;
      for (const SKind& kind : kKinds) {
        if (TagIsSet(tags, kind.tag)) kinds |= kind.bit;
      }
      return kinds;
    }
    return ScanResourceKinds(presentation, updateTags != 0);
  }, ELock::AlreadyHeld);
}

int CPPTComController::ScanResourceKinds(_Presentation presentation, bool updateTags) {
  // The marks are bookkeeping of ours: writing them must neither save the
  // teacher's presentation nor make it look changed.
  const int32_t saved = presentation.GetSaved();
  Tags tags = presentation.GetTags();
  Slides slides = presentation.GetSlides();
  int kinds = 0;
  for (int slideIndex = 1; slideIndex <= slides.GetCount(); ++slideIndex) {
    _Slide slide = slides.Item(VARIANT::I4(slideIndex));
    Shapes shapes = slide.GetShapes();
    for (int shapeIndex = 1; shapeIndex <= shapes.GetCount(); ++shapeIndex) {
      Shape shape = shapes.Item(VARIANT::I4(shapeIndex));
      const SKind* kind = KindOfShape(shape);
      if (kind == nullptr) continue;
      kinds |= kind->bit;
      if (!updateTags) continue;
      tags.Add(kind->tag, kind->tag);
      SetSlideTag(slide, kSlideMark, kSlideMark);
    }
  }
  if (updateTags) {
    tags.Add(kVersionTag, std::to_wstring(kTagsComplete));
    presentation.PutSaved(saved);
  }
  return kinds;
}

int CPPTComController::HasVideoTag() { return ActiveTagValue(kVideo.tag, kVideo.bit); }
int CPPTComController::HasFlashTag() { return ActiveTagValue(kFlash.tag, kFlash.bit); }
int CPPTComController::Has3DTag() { return ActiveTagValue(k3D.tag, k3D.bit); }
// These two answer with another kind's value, as their callers have always read them.
int CPPTComController::Has3DCWTag() { return ActiveTagValue(k3DCourseware.tag, k3D.bit); }
int CPPTComController::HasVRTag() { return ActiveTagValue(kVR.tag, kVR.bit); }
int CPPTComController::HasLabTag() { return ActiveTagValue(kLab.tag, kLab.bit); }
int CPPTComController::HasWordCardTag() { return ActiveTagValue(kWordCard.tag, kVR.bit); }
int CPPTComController::HasCefTag() { return ActiveTagValue(kWebControl.tag, kWebControl.bit); }

int CPPTComController::ActiveTagValue(const wchar_t* tag, int value) {
  return Guarded<int>(0, [&] {
    _Presentation active = GetActivePresentation();
    return active && TagIsSet(active.GetTags(), tag) ? value : 0;
  }, ELock::AlreadyHeld);
}

int CPPTComController::SetPresentationTag(const wchar_t* name, const wchar_t* value) {
  return Guarded<int>(0, [&] {
    _Presentation active = GetActivePresentation();
    Tags tags = active ? active.GetTags() : Tags();
    if (!tags) return 0;
    tags.Add(name, value);
    return 1;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::SetSlideTag(_Slide slide, const wchar_t* name, const wchar_t* value) {
  if (!slide) throw _com_error(E_POINTER);
  Tags tags = slide.GetTags();
  if (!tags) return false;
  tags.Add(name, value);
  return true;
}

int CPPTComController::GetCurrentSlideResource(std::wstring* path, int* slideIndex, bool* isTool) {
  path->clear();
  *isTool = false;
  return Guarded<int>(0, [&] {
    _Slide slide = GetCurrentSlide();
    if (!slide) return 0;
    *slideIndex = slide.GetSlideIndex();
    Shapes shapes = slide.GetShapes();
    for (int index = shapes.GetCount(); index >= 1; --index) {
      Shape shape = shapes.Item(VARIANT::I4(index));
      if (IsPictureLike(shape)) {
        const std::wstring text = Bounded(shape.GetAlternativeText());
        if (text.rfind(kVR.tag, 0) != 0) continue;
        *path = text.substr(std::wcslen(kVR.tag));
        return 4;
      }
      if (shape.GetType() != msoOLEControlObject || !Contains(Bounded(shape.GetName()), L"qzcef")) continue;
      *path = AddressOf(shape);
      if (Contains(*path, L"&isTools=true")) {
        *isTool = true;
        if (!Contains(*path, L"&isEditable=true")) return 0;
      }
      *path = ToolPagePath(*path);
      return path->empty() ? 0 : 1;
    }
    return 0;
  }, ELock::AlreadyHeld);
}
