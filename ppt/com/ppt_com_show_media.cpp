// The media controls on the shown slide: the media players and the program's
// own player, numbered from 1 in shape order over the kinds an operation
// handles (-1: all of them), and the Flash players put back to the frame
// stored when they were inserted. A control that refuses a call ends the
// operation as a host error does.
#include <cwctype>

#include "core/log/log.h"
#include "ppt/com/control_names.h"
#include "ppt/com/ppt_com_controller.h"

using namespace PowerPoint;

namespace {

constexpr int kAll = -1;
constexpr DISPID kPlayerControls = 4;
constexpr DISPID kControlsPlay = 51;
constexpr DISPID kControlsStop = 52;
constexpr DISPID kControlsPause = 53;
constexpr DISPID kOwnPlayerPath = 26;
constexpr DISPID kOwnPlayerPosition = 13;
constexpr DISPID kOwnPlayerOpen = 2;
constexpr DISPID kOwnPlayerResume = 3;
constexpr DISPID kOwnPlayerPause = 4;
constexpr DISPID kOwnPlayerStop = 5;
constexpr DISPID kFlashFrame = 107;
constexpr DISPID kFlashPlay = 112;
constexpr wchar_t kFlashName[] = L"ShockwaveFlash1";
constexpr wchar_t kFrameTag[] = L"currentFrame";
constexpr size_t kLongestFrameText = 9;

enum class EKind { None, MediaPlayer, OwnPlayer };

VARIANT Call(const IDispatchPtr& control, DISPID dispid, WORD flags, std::vector<VARIANT> args = {}) {
  if (!control) _com_issue_error(E_POINTER);
  VARIANT result;
  const HRESULT hr = control->Invoke(dispid, flags, args, &result);
  if (FAILED(hr)) _com_issue_error(hr);
  return result;
}

EKind KindOf(const std::wstring& name, bool strictMediaPlayer) {
  if (strictMediaPlayer) return name.find(L"WindowsMediaPlayer") != std::wstring::npos ? EKind::MediaPlayer : EKind::None;
  if (NameHolds(name, L"windowsmediaplayer")) return EKind::MediaPlayer;
  return NameHolds(name, L"qzplayer") ? EKind::OwnPlayer : EKind::None;
}

enum class EAction { Play, Stop, Pause };

void ActOnMediaPlayer(const IDispatchPtr& player, EAction action) {
  const VARIANT controls = Call(player, kPlayerControls, DISPATCH_PROPERTYGET);
  const DISPID method = action == EAction::Play ? kControlsPlay : action == EAction::Stop ? kControlsStop : kControlsPause;
  Call(controls.pdispVal, method, DISPATCH_METHOD);
}

// A player without a medium is numbered but left alone; a loaded one resumes, an unloaded one opens.
void ActOnOwnPlayer(const IDispatchPtr& player, EAction action) {
  const VARIANT path = Call(player, kOwnPlayerPath, DISPATCH_PROPERTYGET);
  if (path.vt != VT_BSTR || path.bstrVal.empty()) return;
  if (action == EAction::Stop) {
    Call(player, kOwnPlayerStop, DISPATCH_METHOD);
  } else if (action == EAction::Pause) {
    Call(player, kOwnPlayerPause, DISPATCH_METHOD);
  } else if (Call(player, kOwnPlayerPosition, DISPATCH_METHOD).llVal != 0) {
    Call(player, kOwnPlayerResume, DISPATCH_METHOD);
  } else {
    Call(player, kOwnPlayerOpen, DISPATCH_METHOD, {VARIANT::Bstr(path.bstrVal)});
  }
}

// The stored frame; text that is not a number gives frame 0.
int32_t StoredFrame(Shape& shape) {
  std::wstring text = shape.GetTags().Item(kFrameTag);
  if (text.size() > kLongestFrameText) text.resize(kLongestFrameText);
  int32_t frame = 0;
  for (wchar_t c : text) {
    if (!std::iswdigit(c)) break;
    frame = frame * 10 + (c - L'0');
  }
  return frame;
}

}  // namespace

int CPPTComController::ActOnShownMedia(int index, bool strictMediaPlayer, int action) {
  return Guarded<int>(0, [&] {
    SlideShowView view = GetSlideShowView();
    _Slide slide = view ? view.GetSlide() : _Slide();
    if (!slide) return 0;
    Shapes shapes = slide.GetShapes();
    int number = 0;
    for (int i = 1; i <= shapes.GetCount(); ++i) {
      Shape shape = shapes.Item(VARIANT::I4(i));
      if (shape.GetType() != msoOLEControlObject) continue;
      const IDispatchPtr control = shape.GetOLEFormat().GetObject();
      const EKind kind = KindOf(shape.GetName(), strictMediaPlayer);
      if (kind == EKind::None) continue;
      ++number;
      if (index != kAll && index != number) continue;
      if (kind == EKind::MediaPlayer) ActOnMediaPlayer(control, static_cast<EAction>(action));
      if (kind == EKind::OwnPlayer) ActOnOwnPlayer(control, static_cast<EAction>(action));
      if (index != kAll) break;
    }
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::KeepingSaved(const std::function<int()>& operation) {
  const bool unchanged = IsPresentationModified(false, 1) == 0;
  const int result = operation();
  if (unchanged) SetPresentationSaved(true);
  return result;
}

int CPPTComController::PlayShownSlideVideo(int index) {
  return ActOnShownMedia(index, false, static_cast<int>(EAction::Play));
}

int CPPTComController::StopShownSlideVideo(int index) {
  return ActOnShownMedia(index, false, static_cast<int>(EAction::Stop));
}

int CPPTComController::PauseShownSlideVideo(int index) {
  return ActOnShownMedia(index, false, static_cast<int>(EAction::Pause));
}

int CPPTComController::PlayShownSlideMediaPlayer(int index) {
  return KeepingSaved([&] { return ActOnShownMedia(index, true, static_cast<int>(EAction::Play)); });
}

int CPPTComController::StopShownSlideMediaPlayer(int index) {
  return KeepingSaved([&] { return ActOnShownMedia(index, true, static_cast<int>(EAction::Stop)); });
}

int CPPTComController::ResumeFlashAtStoredFrame(int) {
  return Guarded<int>(0, [&] {
    SlideShowView view = GetSlideShowView();
    if (!view || view.GetState() == ppSlideShowDone) return 0;
    _Slide slide = view.GetSlide();
    if (!slide) return 0;
    Shapes shapes = slide.GetShapes();
    for (int i = 1; i <= shapes.GetCount(); ++i) {
      Shape shape = shapes.Item(VARIANT::I4(i));
      if (shape.GetType() != msoOLEControlObject || shape.GetName() != kFlashName) continue;
      const IDispatchPtr flash = shape.GetOLEFormat().GetObject();
      Call(flash, kFlashFrame, DISPATCH_PROPERTYPUT, {VARIANT::I4(StoredFrame(shape))});
      Call(flash, kFlashPlay, DISPATCH_METHOD);
    }
    return 1;
  }, ELock::AlreadyHeld);
}
