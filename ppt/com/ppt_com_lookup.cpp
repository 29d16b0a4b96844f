// Finding the program's presentation, slide geometry and shape removal.
#include <atomic>
#include <cwctype>
#include <tuple>

#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/show_geometry.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kGuidTag[] = L"GUID";
constexpr wchar_t kInsideMarker[] = L"INSIDEPPT";
constexpr wchar_t kReuseMarker[] = L"REUSE";

std::wstring GuidOf(_Presentation presentation) {
  Tags tags = presentation.GetTags();
  return tags ? tags.Item(kGuidTag) : std::wstring();
}

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (towlower(a[i]) != towlower(b[i])) return false;
  }
  return true;
}

}  // namespace

_Presentation CPPTComController::FindPresentationByGuid(bool other) {
  try {
    if (!m_spApplication) return {};
    Presentations presentations = m_spApplication.GetPresentations();
    const int count = presentations.GetCount();
    if (count == 0) return {};
    if (count == 1 && !other) {
      _Presentation active = m_spApplication.GetActivePresentation();
      return GuidOf(active) == kReuseMarker ? _Presentation() : active;
    }
    const std::wstring current = GetCurrentPresentationGuid();
    for (int index = 1; index <= count; ++index) {
      try {
        _Presentation candidate = presentations.Item(index);
        const std::wstring guid = GuidOf(candidate);
        if (guid == kInsideMarker || guid == kReuseMarker) continue;
        if (EqualsIgnoringCase(guid, current) != other) return candidate;
      } catch (const _com_error&) {
        // A presentation that cannot be read is not the one looked for.
      }
    }
  } catch (const _com_error&) {
  }
  return {};
}

std::wstring CPPTComController::GetPresentationName(std::wstring& name) {
  name = Guarded<std::wstring>({}, [&] {
    if (!m_spApplication) return std::wstring();
    _Presentation active = m_spApplication.GetActivePresentation();
    return active ? active.GetName() : std::wstring();
  });
  return name;
}

int CPPTComController::GetSlideCount() {
  return Guarded<int>(0, [&] {
    Slides slides = GetSlides();
    return slides ? slides.GetCount() : 0;
  });
}

bool CPPTComController::GetSlideSize(int& width, int& height) {
  width = height = 0;
  return Guarded<bool>(false, [&] {
    if (!m_spApplication) return false;
    _Presentation active = m_spApplication.GetActivePresentation();
    if (!active) return false;
    PageSetup page = active.GetPageSetup();
    if (!page) return false;
    width = static_cast<int>(page.GetSlideWidth());
    height = static_cast<int>(page.GetSlideHeight());
    return true;
  }, ELock::AlreadyHeld);
}

IntPair CPPTComController::MapSlidePointToScreen(float x, float y) {
  return Guarded<IntPair>({0, 0}, [&] {
    if (!m_spApplication) return IntPair{0, 0};
    DocumentWindow window = GetActiveDocumentWindow();
    if (!window || !window.GetView()) return IntPair{0, 0};
    return IntPair{window.PointsToScreenPixelsX(x), window.PointsToScreenPixelsY(y)};
  });
}

FloatPair CPPTComController::ScreenToSlidePoint(int x, int y) {
  return Guarded<FloatPair>({0, 0}, [&] {
    if (!m_spApplication) return FloatPair{0, 0};
    DocumentWindow window = GetActiveDocumentWindow();
    if (!window) return FloatPair{0, 0};
    View view = window.GetView();
    if (!view) return FloatPair{0, 0};
    const float left = window.GetLeft();
    const float top = window.GetTop();
    window.GetPanes().Item(2).Activate();
    const int originX = window.PointsToScreenPixelsX(left);
    const int originY = window.PointsToScreenPixelsY(top);
    const float zoom = view.GetZoom() / 100.0f;
    if (zoom <= 0) return FloatPair{0, 0};
    return FloatPair{(x - originX) / zoom / kPixelsPerPoint, (y - originY) / zoom / kPixelsPerPoint};
  }, ELock::AlreadyHeld);
}

std::optional<std::pair<float, float>> CPPTComController::ShowGeometryFor(float x, float y, bool toPixels,
                                                                           bool plain) {
  int slideWidth = 0;
  int slideHeight = 0;
  GetSlideSize(slideWidth, slideHeight);
  const RECT monitor = GetSlideShowMonitorRect();
  const SShowGeometry geometry{static_cast<float>(monitor.right - monitor.left),
                               static_cast<float>(monitor.bottom - monitor.top), static_cast<float>(slideWidth),
                               static_cast<float>(slideHeight)};
  return toPixels ? geometry.FractionToPixels(x, y) : geometry.PixelsToFraction(x, y, plain);
}

void CPPTComController::SlideFractionToShowPixels(float& x, float& y) {
  // Without a slide size there is nowhere to map to: the point stays as given.
  if (auto pixels = ShowGeometryFor(x, y, true, false)) std::tie(x, y) = *pixels;
}

FloatPair CPPTComController::ShowPixelsToSlideFraction(int x, int y, bool plain) {
  return ShowGeometryFor(static_cast<float>(x), static_cast<float>(y), false, plain).value_or(FloatPair{0, 0});
}

bool CPPTComController::DeleteShapeById(_Slide slide, int shapeId) {
  return Guarded<bool>(false, [&] {
    if (!slide) return false;
    Shapes shapes = slide.GetShapes();
    for (int index = shapes.GetCount(); index >= 1; --index) {
      Shape shape = shapes.Item(VARIANT::I4(index));
      if (shape.GetId() == shapeId) {
        shape.Delete();
        break;
      }
    }
    return true;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::DeleteShape(int slideId, int shapeId) {
  _Slide slide = FindSlideById(slideId);
  return slide ? DeleteShapeById(slide, shapeId) : false;
}

bool CPPTComController::DeleteAllShapes(_Slide slide) {
  return Guarded<bool>(false, [&] {
    if (!slide) return false;
    Shapes shapes = slide.GetShapes();
    for (int remaining = shapes.GetCount(); remaining > 0; --remaining) shapes.Item(VARIANT::I4(1)).Delete();
    return true;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::ShowIsRunningUncovered() const {
  const HWND show = g_hSlideShowWnd.load();
  if (show == nullptr) return false;
  const HWND popup = GetLastActivePopup(show);
  return popup == nullptr || popup == show;
}

bool CPPTComController::DeleteInkAnnotations(_Slide slide) {
  return Guarded<bool>(false, [&] {
    if (!ShowIsRunningUncovered() || !slide) return false;
    Shapes shapes = slide.GetShapes();
    for (int index = 1; index <= shapes.GetCount();) {
      Shape shape = shapes.Item(VARIANT::I4(index));
      if (shape.GetType() == msoInkComment) {
        shape.Delete();
      } else {
        ++index;
      }
    }
    return true;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::ClearInkAnnotations(bool allSlides) {
  return Guarded<bool>(false, [&] {
    if (!ShowIsRunningUncovered()) return false;
    if (!allSlides) return DeleteInkAnnotations(GetCurrentSlide());
    Slides slides = GetSlides();
    for (int index = 1; slides && index <= slides.GetCount(); ++index) {
      DeleteInkAnnotations(slides.Item(VARIANT::I4(index)));
    }
    return true;
  });
}

bool CPPTComController::SlideHasControlNamed(_Slide slide, std::vector<std::wstring> names) {
  return Guarded<bool>(false, [&] {
    if (!slide || names.empty()) return false;
    Shapes shapes = slide.GetShapes();
    for (int index = shapes.GetCount(); index >= 1; --index) {
      Shape shape = shapes.Item(VARIANT::I4(index));
      if (shape.GetType() != msoOLEControlObject) continue;
      const std::wstring name = shape.GetName();
      for (const std::wstring& wanted : names) {
        if (EqualsIgnoringCase(name, wanted)) return true;
      }
    }
    return false;
  }, ELock::AlreadyHeld);
}
