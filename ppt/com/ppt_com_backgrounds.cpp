// Slide backgrounds: a picture for the selected slides, one slide, every
// slide and the master, or a slide range, and a plain colour for a range.
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_neighbours.h"

using namespace PowerPoint;

namespace {

constexpr int kNoSlidesNoticeId = 141037;
constexpr int kNoticeMs = 2000;
// Kept apart from 0, the failure result, and 1, the success result, so a caller can tell why
// nothing was filled.
constexpr int kNoCurrentSlide = -2;

// Fills the background of a slide, range or master; false when it has none.
template <class WithBackground>
bool FillBackground(WithBackground& owner, const wchar_t* picturePath) {
  // Either wrapper can come back empty, so each is tested before it is used. Errors the host
  // raises are not caught here; they travel up to the Guarded call of the public method.
  ShapeRange background = owner.GetBackground();
  if (!background) return false;
  FillFormat fill = background.GetFill();
  if (!fill) return false;
  // A null path becomes an empty string, so the host call gets a valid pointer either way.
  fill.UserPicture(picturePath ? picturePath : L"");
  return true;
}

template <class WithBackground>
bool DetachAndFill(WithBackground& owner, const wchar_t* picturePath) {
  // A slide that follows its master shows the master's background, so the link is cut before the
  // slide gets its own fill. The cut stays even when the fill then gives false.
  owner.PutFollowMasterBackground(msoFalse);
  return FillBackground(owner, picturePath);
}

}  // namespace

int CPPTComController::FillAllBackgrounds(const wchar_t* picturePath) {
  Slides slides = GetSlides();
  // Slides count from 1: with three slides the loop fills 1, 2 and 3. An empty range is passed
  // over, but a host error ends the whole run and leaves the slides already filled as they are.
  for (int index = 1; index <= slides.GetCount(); ++index) {
    SlideRange range = slides.Range(index);
    if (range) DetachAndFill(range, picturePath);
  }
  _Presentation presentation = GetActivePresentation();
  if (!presentation) return 0;
  _Master master = presentation.GetSlideMaster();
  // The master has no master to be detached from, so it is filled directly. It alone decides the
  // result.
  return master && FillBackground(master, picturePath) ? 1 : 0;
}

int CPPTComController::FillBackgrounds(const wchar_t* picturePath, int applyToAll, const std::function<int()>& fill) {
  // The fill callback runs inside this guard, so a host error in it gives 0 and the getters it
  // calls may take the recursive lock again.
  return Guarded<int>(0, [&] {
    if (!IsPPTActive()) return 0;
    Slides slides = GetSlides();
    if (!slides) return 0;
    if (slides.GetCount() == 0) {
      ShowLanguageToast(kNoSlidesNoticeId, false, kNoticeMs);
      return 1;
    }
    return applyToAll != 0 ? FillAllBackgrounds(picturePath) : fill();
  });
}

int CPPTComController::InsertBackground(const wchar_t* picturePath, int applyToAll) {
  return FillBackgrounds(picturePath, applyToAll, [&] {
    // Reached only when applyToAll is 0; filling everything needs no current slide or selection.
    if (GetCurrentSlideIndex() == 0) return kNoCurrentSlide;
    Selection selection = GetSelection();
    if (!selection) return 0;
    SlideRange range = selection.GetSlideRange();
    if (!range) return 0;
    return DetachAndFill(range, picturePath) ? 1 : 0;
  });
}

int CPPTComController::SetSlideBackgroundPicture(const wchar_t* picturePath, _Slide slide, int applyToAll) {
  return FillBackgrounds(picturePath, applyToAll, [&] {
    if (!slide) return 0;
    return DetachAndFill(slide, picturePath) ? 1 : 0;
  });
}

bool CPPTComController::SetSlideRangeBackgroundPicture(const wchar_t* picturePath, SlideRange range, const wchar_t*,
                                                       int, bool detachFromMaster) {
  // AlreadyHeld takes no lock, so the caller must own the call lock.
  return Guarded<bool>(false, [&] {
    if (!IsPPTActive() || !range) return false;
    if (detachFromMaster) range.PutFollowMasterBackground(msoFalse);
    return FillBackground(range, picturePath);
  }, ELock::AlreadyHeld);
}

bool CPPTComController::SetSlideRangeBackgroundColor(uint32_t rgb, SlideRange range, const wchar_t*, int,
                                                     bool detachFromMaster) {
  return Guarded<bool>(false, [&] {
    if (!IsPPTActive() || !range) return false;
    if (detachFromMaster) range.PutFollowMasterBackground(msoFalse);
    ShapeRange background = range.GetBackground();
    if (!background) return false;
    FillFormat fill = background.GetFill();
    if (!fill) return false;
    // A picture fill keeps its picture over any colour: the fill must become solid to show it.
    fill.Solid();
    ColorFormat colour = fill.GetForeColor();
    // The value goes to the host unchanged, so it must already have red in its low byte: 0x0000FF
    // is red, 0xFF0000 is blue.
    colour.PutRGB(static_cast<int32_t>(rgb));
    fill.PutForeColor(colour);
    return true;
  }, ELock::AlreadyHeld);
}

int CPPTComController::ReplacePlaceHolderWithBackground(const wchar_t* picturePath, int slideId, int shapeId,
                                                        int applyToAll) {
  return ReplacePlaceHolderOnSlide(slideId, shapeId, [&](_Slide& slide) {
    return SetSlideBackgroundPicture(picturePath, slide, applyToAll);
  });
}
