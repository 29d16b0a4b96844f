// What the slides hold rather than what the application does: whether the
// edited slide has content, media or web controls in the presentation, where
// the show stands, where the shown slide's links are (read by name through the
// objects' own dispatch, walking up to the object that carries the bounds),
// linking a word to the word card, and the first slide's video record.
#include "core/log/log.h"
#include "core/thread/thread_task_ex.h"
#include "platform/dui/language.h"
#include "ppt/com/control_names.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/sink/ppt_event_handler.h"

using namespace PowerPoint;

namespace {

constexpr int kLongestParentWalk = 10;
constexpr int32_t kLinkOnText = 0;
constexpr int kWordLinkTipId = 141019;
constexpr wchar_t kWordLinkAddress[] = L"zezudovudiza://123123/";
constexpr wchar_t kMailScheme[] = L"mailto:";
constexpr int32_t kPictureType = 13;

void Log(const wchar_t* format, auto... values) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, values...);
}

bool IsAssetName(const std::wstring& name) {
  return NameHolds(name, L"windowsmediaplayer") || NameHolds(name, L"qzcef");
}

struct SBoundNames {
  const wchar_t* left;
  const wchar_t* top;
  const wchar_t* width;
  const wchar_t* height;
};

constexpr SBoundNames kTextBounds{L"BoundLeft", L"BoundTop", L"BoundWidth", L"BoundHeight"};
constexpr SBoundNames kShapeBounds{L"Left", L"Top", L"Width", L"Height"};

// One property read by name through the object's own dispatch; false when
// the object has no property of that name.
bool GetDispatchProperty(const IDispatchPtr& object, const wchar_t* name, VARIANT* value) {
  if (!object || !name || !value) return false;
  DISPID dispid = 0;
  if (FAILED(object->GetIDsOfNames(name, &dispid))) return false;
  std::vector<VARIANT> none;
  return SUCCEEDED(object->Invoke(dispid, DISPATCH_PROPERTYGET, none, value));
}

std::optional<float> FloatProperty(const IDispatchPtr& object, const wchar_t* name) {
  VARIANT value;
  if (!GetDispatchProperty(object, name, &value) || value.vt != VT_R4) return std::nullopt;
  return static_cast<float>(value.dblVal);
}

// The nearest object from start up that carries the bounds, at most ten steps up.
IDispatchPtr BoundsBearer(IDispatchPtr object, const wchar_t* left) {
  for (int step = 0; object && step <= kLongestParentWalk; ++step) {
    if (FloatProperty(object, left)) return object;
    VARIANT parent;
    if (!GetDispatchProperty(object, L"Parent", &parent) || parent.vt != VT_DISPATCH) {
      Log(L"GetAttribute Failed");
      return nullptr;
    }
    object = parent.pdispVal;
  }
  return nullptr;
}

}  // namespace

int CPPTComController::HasContentOnCurrentSlide() {
  return Guarded<int>(0, [&] {
    if (!m_spApplication) return 0;
    _Slide slide = GetCurrentSlide();
    Shapes shapes = slide ? slide.GetShapes() : Shapes();
    if (!shapes) return 0;
    int result = 0;
    for (int i = 1; i <= shapes.GetCount(); ++i) {
      Shape shape = shapes.Item(VARIANT::I4(i));
      if (!shape) continue;
      if (shape.GetHasTextFrame() == msoTrue) {
        TextFrame frame = shape.GetTextFrame();
        if (!frame || frame.GetHasText() == 0) continue;
        result = 1;
      }
      if (shape.GetType() == kPictureType) result = 1;
    }
    return result;
  }, ELock::AlreadyHeld);
}

int CPPTComController::CheckPPTHasAssets(util::ThreadTask* task) {
  std::lock_guard<std::recursive_mutex> held(g_csPPTControllerRef());
  auto* stoppable = dynamic_cast<util::ThreadTaskEx*>(task);
  try {
    Slides slides = GetSlides();
    if (!slides) return 0;
    const int count = slides.GetCount();
    for (int s = 1; s <= count; ++s) {
      if (stoppable && stoppable->IsCancelled()) return 0;
      _Slide slide = slides.Item(VARIANT::I4(s));
      if (!slide) continue;
      Shapes shapes = slide.GetShapes();
      const int shapeCount = shapes.GetCount();
      for (int j = 1; j <= shapeCount; ++j) {
        Shape shape = shapes.Item(VARIANT::I4(j));
        if (shape && IsAssetName(shape.GetName())) return 1;
      }
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

int CPPTComController::GetCurrentShowPosition() {
  return Guarded<int>(-1, [&] {
    SlideShowView view = GetSlideShowView();
    return view ? view.GetCurrentShowPosition() : 0;
  }, ELock::AlreadyHeld);
}

int CPPTComController::ObtainHyperlinkList(std::vector<float>* rects, int* slideIndex) {
  return Guarded<int>(0, [&] {
    _Slide slide = ActiveShowSlide();
    if (!slide) return 0;
    const int index = slide.GetSlideIndex();
    if (slideIndex) *slideIndex = index;
    GetHyperlinkShapeBounds(index, rects);
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::GetHyperlinkShapeBounds(int slideIndex, std::vector<float>* rects) {
  return Guarded<int>(0, [&] {
    Slides slides = GetSlides();
    if (!slides || !rects) return 0;
    const auto size = SlideSizeForFractions();
    if (!size) return 0;
    const auto [width, height] = *size;
    Hyperlinks links = slides.Item(VARIANT::I4(slideIndex)).GetHyperlinks();
    const int count = links.GetCount();
    for (int k = 1; k <= count; ++k) {
      Hyperlink link = links.Item(k);
      const std::wstring address = link.GetAddress();
      if (!address.empty() && address.rfind(kMailScheme, 0) == 0) continue;
      const SBoundNames& names = link.GetType() == kLinkOnText ? kTextBounds : kShapeBounds;
      IDispatchPtr bearer = BoundsBearer(link.GetParent(), names.left);
      const auto left = FloatProperty(bearer, names.left), top = FloatProperty(bearer, names.top);
      const auto w = FloatProperty(bearer, names.width), h = FloatProperty(bearer, names.height);
      if (!bearer || !left || !top || !w || !h) {
        Log(L"HyperlinkShape not found!");
        continue;
      }
      const float values[] = {*left / width, *top / height, *w / width, *h / height};
      rects->insert(rects->end(), std::begin(values), std::end(values));
      Log(L"HyperlinkShape link:%d, ltwh(%.3f, %.3f, %.3f, %.3f)", k, values[0], values[1], values[2], values[3]);
    }
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::LinkWordOnCurrentSlide(const wchar_t* word) {
  return Guarded<int>(0, [&] {
    if (!m_spApplication || !word || !*word) return 0;
    _Slide slide = GetCurrentSlide();
    Shapes shapes = slide ? slide.GetShapes() : Shapes();
    if (!shapes) return 0;
    int result = 0;
    const std::wstring tip = std::wstring(DuiLib::CLanguage::GetText(kWordLinkTipId).GetData()) + word;
    for (int i = 1; i <= shapes.GetCount(); ++i) {
      Shape shape = shapes.Item(VARIANT::I4(i));
      if (!shape || shape.GetHasTextFrame() == 0) continue;
      TextFrame frame = shape.GetTextFrame();
      if (!frame || frame.GetHasText() == 0) continue;
      TextRange range = frame.GetTextRange();
      TextRange found = range.Find(word, 0, msoFalse, msoFalse);
      if (!found) continue;
      result = 1;
      while (found) {
        Hyperlink link = found.GetActionSettings().Item(ppMouseClick).GetHyperlink();
        link.PutAddress(kWordLinkAddress);
        link.PutScreenTip(tip);
        found = range.Find(word, found.GetStart() - 1 + found.GetLength(), msoFalse, msoFalse);
      }
    }
    return result;
  }, ELock::AlreadyHeld);
}

void CPPTComController::StorePlayFirstSlideVideos() {
  _Slide slide = GetCurrentSlide();
  if (!slide) {
    Log(L"CPPTComController::StorePlayFirstSlideVideos, GetActiveSlider Failed");
    return;
  }
  GetSlideActionStore()->SetFirstSlideIndex(slide.GetSlideIndex());
}

int CPPTComController::RepairVideoSizeChanged() {
  return Guarded<int>(0, [&] {
    Slides slides = GetSlides();
    if (!slides) return 0;
    const int page = GetSlideActionStore()->FirstSlideIndex();
    // Slides count from 1: a stored 0 names no slide.
    if (page < 1 || page > slides.GetCount()) {
      Log(L"RepairVideoSizeStretch Invalidate PageIndex:%d", page);
      return 0;
    }
    Shapes shapes = slides.Item(VARIANT::I4(page)).GetShapes();
    bool haveVideos = false;
    for (int i = 1; i <= shapes.GetCount() && !haveVideos; ++i) {
      Shape shape = shapes.Item(VARIANT::I4(i));
      haveVideos = shape && shape.GetType() == msoOLEControlObject &&
                   shape.GetName().find(L"WindowsMediaPlayer") != std::wstring::npos;
    }
    GetSlideActionStore()->SetFirstSlideIndex(-1);
    if (!haveVideos) {
      Log(L"CPPTComController::RepairVideoSizeChanged, SlidePage:%d, HaveVideos:%d", page, 0);
      return 1;
    }
    _Presentation presentation = m_spApplication.GetActivePresentation();
    if (!presentation) {
      Log(L"CPPTComController::RepairVideoSizeChanged, GetActivePresentation Failed");
      return 0;
    }
    presentation.Save();
    return 1;
  }, ELock::AlreadyHeld);
}

void CPPTComController::TestLogShapeID() {
  Shapes shapes = GetSlides().Item(VARIANT::I4(g_nLastSelectedSlideIndex.load())).GetShapes();
  Log(L"CPPTComController::TestLogShapeID, ShapeCnt:%d", shapes.GetCount());
  for (int i = 1; i <= shapes.GetCount(); ++i) {
    Shape shape = shapes.Item(VARIANT::I4(i));
    Log(L"CPPTComController::TestLogShapeID, name:%s, id:%d", shape.GetName().c_str(), shape.GetId());
  }
}
