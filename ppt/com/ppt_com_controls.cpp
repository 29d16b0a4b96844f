// Media and web controls on slides: the program's media player control for
// videos and audio, and its browser control for interactive questions and
// subject tools, driven through their dispatch interfaces and marked with the
// resource tags. A control that refuses its properties is taken off again, so
// a half-made control never counts as inserted.
#include "ppt/com/control_dispatch.h"
#include "ppt/com/picture_source.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/com/resource_marks.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kPlayerClass[] = L"QZPlayer.1";
constexpr DISPID kPlayerAutoStart = 27;
constexpr DISPID kPlayerFile = 26;
constexpr DISPID kBrowserThumbnail = 6;
constexpr DISPID kBrowserHostVersion = 7;

std::wstring GetAddress(const IDispatchPtr& control) {
  std::optional<VARIANT> address = GetControlProperty(control, kBrowserAddress);
  return address ? address->bstrVal : std::wstring();
}

std::wstring WithSlashes(std::wstring folder) {
  for (wchar_t& c : folder) {
    if (c == L'\\') c = L'/';
  }
  return folder;
}

// The first browser control of the slide in shape order.
IDispatchPtr FirstBrowserControl(_Slide& slide) {
  Shapes shapes = slide.GetShapes();
  if (!shapes) return nullptr;
  for (int index = 1; index <= shapes.GetCount(); ++index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    if (IsBrowserControl(shape)) return shape.GetOLEFormat().GetObject();
  }
  return nullptr;
}

}  // namespace

int CPPTComController::InsertVideo(const wchar_t* path, int x, int y, int widthPx, int heightPx, int slideIndex) {
  return Guarded<int>(0, [&] {
    std::optional<STarget> target = SelectedTarget(slideIndex, false, ppLayoutTitle);
    if (!target) return 0;
    Shape shape = AddControlShape(target->shapes, PlaceOnActiveSlide(x, y, widthPx, heightPx), kPlayerClass);
    if (!shape) return 0;
    IDispatchPtr control = shape.GetOLEFormat().GetObject();
    if (!PutControlProperty(control, kPlayerAutoStart, VARIANT::Bool(false)) ||
        !PutControlProperty(control, kPlayerFile, VARIANT::Bstr(path ? path : L""))) {
      return RemoveRefusedControl(shape, kPlayerClass);
    }
    MarkResourceSlide(kVideoKind, target->slide);
    return 1;
  });
}

int CPPTComController::InsertAudio(const wchar_t* path, int x, int y, int widthPx, int heightPx, int slideIndex) {
  return InsertVideo(path, x, y, widthPx, heightPx, slideIndex);
}

int CPPTComController::InsertWebControl(const wchar_t* address, const std::optional<std::wstring>& thumbnail,
                                        bool fillSlide, int slideIndex) {
  return Guarded<int>(0, [&] {
    if (!IsPPTActive() || IsSlideShowWindowValid()) return 0;
    g_nPPTAction = PPTActionInsertControl;
    _Slide slide = GetTargetSlide(slideIndex, true, ppLayoutBlank, true);
    g_nPPTAction = PPTActionNone;
    if (!slide) return 0;
    Shapes shapes = slide.GetShapes();
    if (!shapes) return 0;
    int slideWidth = 0;
    int slideHeight = 0;
    GetSlideSize(slideWidth, slideHeight);
    const float width = static_cast<float>(slideWidth);
    const float height = static_cast<float>(slideHeight);
    const SShapeBox box = fillSlide ? SShapeBox{0, 0, width, height} : WebToolBox(width, height);
    Shape shape = AddControlShape(shapes, box, kBrowserClass);
    if (!shape) return 0;
    IDispatchPtr control = shape.GetOLEFormat().GetObject();
    if (!PutControlProperty(control, kBrowserAddress, VARIANT::Bstr(address ? address : L"")) ||
        !CallControlMethod(control, kBrowserHostVersion, VARIANT::I4(GetOfficeVersionType())) ||
        (thumbnail && !PutControlProperty(control, kBrowserThumbnail, VARIANT::Bstr(*thumbnail)))) {
      RemoveRefusedControl(shape, kBrowserClass);
      slide.Delete();
      return 0;
    }
    MarkResourceSlide(kWebControlKind, slide);
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::InsertCef(const wchar_t* address, const wchar_t* contentFolder, int, int, int, int,
                                 int slideIndex, bool isTool) {
  const std::wstring thumbnail = InteractiveThumbnail(contentFolder ? contentFolder : L"", isTool);
  std::optional<std::wstring> shown;
  if (!thumbnail.empty()) shown = thumbnail;
  return InsertWebControl(address, shown, !isTool, slideIndex);
}

int CPPTComController::InsertWebTool(const wchar_t* address, const wchar_t* thumbnail, int, int, int, int,
                                     int slideIndex) {
  return InsertWebControl(address, std::wstring(thumbnail ? thumbnail : L""), true, slideIndex);
}

int CPPTComController::UpdateCef(const wchar_t* address, const wchar_t* contentFolder, const wchar_t* match,
                                 int isTool) {
  return Guarded<int>(0, [&] {
    _Slide slide = GetCurrentSlide();
    if (!slide) return 0;
    IDispatchPtr control = FirstBrowserControl(slide);
    if (!control) return 0;
    const std::wstring current = GetAddress(control);
    const std::wstring folder = contentFolder ? contentFolder : L"";
    const bool matches = current.find(match ? match : L"") != std::wstring::npos &&
                         (current.find(folder) != std::wstring::npos ||
                          current.find(WithSlashes(folder)) != std::wstring::npos);
    if (!matches) return 1;
    const std::wstring thumbnail = InteractiveThumbnail(folder, isTool != 0);
    if (address) PutControlProperty(control, kBrowserAddress, VARIANT::Bstr(address));
    if (!thumbnail.empty()) PutControlProperty(control, kBrowserThumbnail, VARIANT::Bstr(thumbnail));
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::UpdateCef(const wchar_t* contentFolder, const wchar_t* match, int isTool) {
  return UpdateCef(nullptr, contentFolder, match, isTool);
}

int CPPTComController::ReplacePlaceHolderWithVideo(const wchar_t* path, int slideId, int shapeId, int x, int y,
                                                   int widthPx, int heightPx) {
  return ReplacePlaceHolder(slideId, shapeId,
                            [&](int slideIndex) { return InsertVideo(path, x, y, widthPx, heightPx, slideIndex); });
}

int CPPTComController::ReplacePlaceHolderWithAudio(const wchar_t* path, int slideId, int shapeId, int x, int y,
                                                   int widthPx, int heightPx) {
  return ReplacePlaceHolder(slideId, shapeId,
                            [&](int slideIndex) { return InsertAudio(path, x, y, widthPx, heightPx, slideIndex); });
}

int CPPTComController::ReplacePlaceHolderWithCef(const wchar_t* address, const wchar_t* contentFolder, int slideId,
                                                 int shapeId, int x, int y, int widthPx, int heightPx, bool isTool) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    return InsertCef(address, contentFolder, x, y, widthPx, heightPx, slideIndex, isTool);
  });
}
