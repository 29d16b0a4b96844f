// Operations that only the automation host can carry out (linked pictures,
// embedded objects, pictures at a phone's rectangle, the show's pointer and
// hidden marker shapes). The office suite changes nothing for them, but each
// answers as the automation host does without a running application, so the
// callers' handling of "no slide" (-2) and plain failure (0) stays the same.
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/ppt_red_erezad_controller.h"

namespace {

constexpr int kNoSlide = -1;
constexpr int kNoCurrentSlide = -2;

}  // namespace

int CPPTRedErezadController::InsertWithoutOffice(int slide) {
  if (!IsPPTActive()) return 0;
  if (slide == kNoSlide) return kNoCurrentSlide;
  OnFailure(kCatchText);
  return 0;
}

int CPPTRedErezadController::InsertPictureLink(const wchar_t*, int*, int*, const wchar_t*, int, int, int, int,
                                               int slide) {
  return InsertWithoutOffice(slide);
}

int CPPTRedErezadController::InsertOLEObject(const wchar_t*, int, int, int, int, int slide) {
  return InsertWithoutOffice(slide);
}

int CPPTRedErezadController::InsertPictureAt(const wchar_t*, int* shapeId, float, float, float, float, int slideId) {
  if (shapeId != nullptr) *shapeId = -1;
  if (!IsPPTActive()) return 0;
  return slideId == kNoSlide ? kNoCurrentSlide : 0;
}

int CPPTRedErezadController::SetPointerType(int) {
  return Guarded<int>(0, [] {
    // A drawing panel over the show keeps the keyboard: the show raised would cover it and the ink on it.
    if (ShownShowKeysHolder()) return 0;
    if (const HWND show = g_hSlideShowWnd.load()) SetForegroundWindow(show);
    return 0;
  });
}

int CPPTRedErezadController::ShowHiddenShape() { return 1; }

std::wstring CPPTRedErezadController::GetShownSlideMarkerText(int*) { return {}; }
