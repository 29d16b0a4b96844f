// Flash player controls on their own slide, files embedded as objects, and
// pictures that open a link when clicked in the show.
#include <string>

#include "ppt/com/control_dispatch.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/com/resource_marks.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kFlashClass[] = L"ShockwaveFlash.ShockwaveFlash";
constexpr DISPID kFlashMovie = 102;
constexpr DISPID kFlashEmbedMovie = 139;
constexpr DISPID kFlashFrameNum = 107;
constexpr wchar_t kFrameTag[] = L"currentFrame";
// The player is made a little higher than the slide so no seam shows under it.
constexpr float kFlashExtraHeight = 0.12f;

// Loads the movie and reads back the frame it stands on; empty when the player refused.
std::optional<int> LoadMovie(const IDispatchPtr& player, const wchar_t* flashPath) {
  if (!PutControlProperty(player, kFlashMovie, VARIANT::Bstr(flashPath ? flashPath : L"")) ||
      !PutControlProperty(player, kFlashEmbedMovie, VARIANT::Bool(true)) ||
      !PutControlProperty(player, kFlashFrameNum, VARIANT::I4(0))) {
    return std::nullopt;
  }
  std::optional<VARIANT> frame = GetControlProperty(player, kFlashFrameNum);
  if (!frame) return std::nullopt;
  return frame->AsInt();
}

}  // namespace

bool CPPTComController::InsertFlash(const wchar_t* flashPath, const wchar_t*, const wchar_t*, const wchar_t*,
                                    int slideIndex) {
  return Guarded<bool>(false, [&] {
    std::optional<STarget> target = SelectedTarget(slideIndex, true, ppLayoutTitle);
    if (!target) return false;
    _Slide& slide = target->slide;
    Shape shape = AddControlShape(target->shapes, {0, 0, target->width, target->height}, kFlashClass);
    if (!shape) return false;
    std::optional<int> frame = LoadMovie(shape.GetOLEFormat().GetObject(), flashPath);
    if (!frame) {
      RemoveRefusedControl(shape, kFlashClass);
      slide.Delete();
      return false;
    }
    shape.GetTags().Add(kFrameTag, std::to_wstring(*frame));
    shape.PutHeight(target->height + kFlashExtraHeight);
    shape.PutAlternativeText(kFlashKind);
    MarkResourceSlide(kFlashKind, slide);
    return true;
  });
}

int CPPTComController::InsertOLEObject(const wchar_t* filePath, int x, int y, int width, int height,
                                       int slideIndex) {
  return Guarded<int>(0, [&] {
    std::optional<STarget> target = SelectedTarget(slideIndex, false, ppLayoutTitle);
    if (!target) return 0;
    const SShapeBox box = PlaceOnActiveSlide(x, y, width, height, EShrink::Always);
    Shape shape = target->shapes.AddOLEObject(box.left, box.top, box.width, box.height, L"", filePath ? filePath : L"",
                                      msoFalse, L"", 0, L"", msoFalse);
    return shape ? 1 : 0;
  });
}

bool CPPTComController::InsertHyperlinkPicture(const wchar_t* linkAddress, const wchar_t* picturePath,
                                               const wchar_t* screenTip, int x, int y, int width, int height,
                                               int slideIndex) {
  return Guarded<bool>(false, [&] {
    std::optional<STarget> target = SelectedTarget(slideIndex, false, ppLayoutTitle);
    if (!target) return false;
    const FloatPair at = ScreenToSlidePoint(x, y);
    Shape picture = target->shapes.AddPicture(picturePath ? picturePath : L"", msoFalse, msoTrue, at.first, at.second,
                                      static_cast<float>(width), static_cast<float>(height));
    if (!picture) return false;
    ActionSetting click = picture.GetActionSettings().Item(ppMouseClick);
    if (!click) return false;
    click.PutAction(ppActionHyperlink);
    Hyperlink link = click.GetHyperlink();
    if (!link) return false;
    link.PutAddress(linkAddress ? linkAddress : L"");
    link.PutScreenTip(screenTip ? screenTip : L"");
    return true;
  });
}

int CPPTComController::ReplacePlaceHolderWithFlash(const wchar_t* flashPath, const wchar_t* text2,
                                                   const wchar_t* text3, int slideId, int shapeId,
                                                   const wchar_t* text4) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    return InsertFlash(flashPath, text2, text3, text4, slideIndex) ? 1 : 0;
  });
}

int CPPTComController::ReplacePlaceHolderWithOLEObject(const wchar_t* filePath, int slideId, int shapeId, int x, int y,
                                                       int width, int height) {
  return ReplacePlaceHolder(slideId, shapeId,
                            [&](int slideIndex) { return InsertOLEObject(filePath, x, y, width, height, slideIndex); });
}
