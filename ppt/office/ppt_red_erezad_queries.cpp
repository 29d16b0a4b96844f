// What the program asks about the presentation's slides: how many there are,
// where a drop point lands on the slide, and where the slide is drawn on the
// show's monitor. A drop point is measured through the place and zoom at which
// the office's editing view draws the slide. The office is never asked where it
// draws the show: the slide is taken as fitted to the monitor and centred, at
// whole pixels.
#include <algorithm>
#include <tuple>

#include "core/log/log.h"
#include "platform/win/office_windows.h"
#include "platform/win/window_placement.h"
#include "ppt/com/shape_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/show_geometry.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"

int CPPTRedErezadController::GetSlideCount() {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = OfficeState().Playing();
    if (document == nullptr) document = GetDocument(1);
    if (document == nullptr) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::GetSlideCount faile pDoc:%d", 0);
      return 0;
    }
    return document->GetSlideCount();
  });
}

FloatPair CPPTRedErezadController::ScreenToSlidePoint(int x, int y) {
  FloatPair point{0, 0};
  Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return 0;
    UNO::Pair offset{0, 0};
    float zoom = 100;
    CReleased<UNO::IDrawPage> slide(document->GetCurrentSlide());
    if (slide) {
      offset = slide->GetMainWorkAreaOffset();
      zoom = slide->GetMainWorkAreaZoom();
    }
    // The offset counts from the document's window; a window the desk cannot
    // place (a headless office has none) counts from the screen's origin.
    RECT window{};
    if (GetWindowRect(OfficeWindowHandle(document->GetWindowHandle()), &window)) {
      x -= window.left;
      y -= window.top;
    }
    const float pixelsPerPoint = zoom / 100 * kPixelsPerPoint;
    point = {(x - offset.First) / pixelsPerPoint, (y - offset.Second) / pixelsPerPoint};
    return 1;
  });
  return point;
}

std::optional<std::pair<float, float>> CPPTRedErezadController::ShowGeometryFor(float x, float y, bool toPixels,
                                                                                 bool plain) {
  int slideWidth = 0;
  int slideHeight = 0;
  if (!plain) GetSlideSize(slideWidth, slideHeight);
  const RECT monitor = GetSlideShowMonitorRect();
  SShowGeometry geometry{static_cast<float>(monitor.right - monitor.left),
                         static_cast<float>(monitor.bottom - monitor.top), static_cast<float>(slideWidth),
                         static_cast<float>(slideHeight)};
  geometry.wholePixels = true;
  // The plain form needs no slide: any size with an aspect serves.
  if (plain) geometry.slideWidth = geometry.slideHeight = 1;
  return toPixels ? geometry.FractionToPixels(x, y) : geometry.PixelsToFraction(x, y, plain);
}

void CPPTRedErezadController::SlideFractionToShowPixels(float& x, float& y) {
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  // Without a slide or a monitor size there is nowhere to map to: the clamped fractions stay.
  if (auto pixels = ShowGeometryFor(x, y, true, false)) std::tie(x, y) = *pixels;
}

FloatPair CPPTRedErezadController::ShowPixelsToSlideFraction(int x, int y, bool plain) {
  return ShowGeometryFor(static_cast<float>(x), static_cast<float>(y), false, plain).value_or(FloatPair{0, 0});
}
