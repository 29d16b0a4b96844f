// New slides the way the teacher adds them, and what the slides hold for the
// phone and for the browser controls: their addresses, the word cards, the
// resource objects of a slide, and events passed to the controls of the slide
// being shown.
#include <chrono>
#include <cwctype>
#include <thread>

#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "platform/pptcom/com_runtime.h"
#include "platform/win/clock.h"
#include "platform/win/window_placement.h"
#include "ppt/com/control_dispatch.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

constexpr DWORD kRestartPauseMs = 500;

constexpr DISPID kBrowserEvent = 3;
constexpr DISPID kBrowserShownSlide = 4;
constexpr wchar_t kFlashName[] = L"ShockwaveFlash";
constexpr wchar_t kVRMarker[] = L"[VR]";
constexpr wchar_t kWordCardTag[] = L"WORDCARD";
constexpr int kVRPicture = 4;
constexpr int kBrowser = 1;
constexpr int kFlash = 2;

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

bool IsWordCardTag(Tags tags) {
  if (!tags) return false;
  std::wstring value = tags.Item(kWordCardTag);
  for (wchar_t& c : value) c = static_cast<wchar_t>(std::towupper(c));
  return value == kWordCardTag;
}

// The kind and text a shape is listed with for the phone; kind 0: not listed.
std::pair<int, std::wstring> PhoneEntryOf(Shape& shape) {
  const int32_t type = shape.GetType();
  if (type == msoPicture || type == msoPlaceholder) {
    const std::wstring text = shape.GetAlternativeText();
    if (text.rfind(kVRMarker, 0) == 0) return {kVRPicture, text.substr(4)};
    return {0, {}};
  }
  if (type != msoOLEControlObject) return {0, {}};
  const std::wstring name = shape.GetName();
  if (Contains(name, kBrowserName)) return {kBrowser, {}};
  if (Contains(name, kFlashName)) return {kFlash, {}};
  return {0, {}};
}

}  // namespace

int CPPTComController::AddSlide() {
  return Guarded<int>(0, [&] {
    if (!IsPPTActive()) return 0;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"AddSlide: Start");
    DocumentWindow window = GetActiveDocumentWindow();
    if (!window) return 0;
    window.Activate();
    try {
      CommandBarControl control = m_spApplication.GetCommandBars().FindControl(
          VARIANT::Missing(), VARIANT::Int(kControlNewSlide), VARIANT::Missing(), VARIANT::Missing());
      if (!control) throw _com_error(E_POINTER);
      control.Execute();
      return 1;
    } catch (...) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"AddSlide: Failed");
      return InsertSlideAfterCurrent();
    }
  });
}

int CPPTComController::InsertSlideAfterCurrent() {
  return Guarded<int>(0, [&] {
    if (!m_spApplication) return 0;
    _Presentation presentation = GetActivePresentation();
    if (!presentation) return 0;
    Slides slides = presentation.GetSlides();
    if (!slides) return 0;
    int index = GetCurrentSlideIndex();
    if (index == 0) index = slides.GetCount();
    _Slide added = slides.Add(index + 1, ppLayoutTitle);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    try {
      added.Select();
    } catch (const _com_error& error) {
      RecordError(error, EReport::Quiet);
    }
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::GetWebControlUrls(std::vector<std::pair<int, std::wstring>>* out) {
  return Guarded<int>(0, [&] {
    Slides slides = GetSlides();
    if (!slides || !out) return 0;
    for (int index = 1; index <= slides.GetCount(); ++index) {
      _Slide slide = slides.Item(VARIANT::I4(index));
      std::wstring url;
      Shapes shapes = slide.GetShapes();
      for (int position = 1; position <= shapes.GetCount(); ++position) {
        Shape shape = shapes.Item(VARIANT::I4(position));
        if (!IsBrowserControl(shape)) continue;
        std::optional<VARIANT> address = GetControlProperty(shape.GetOLEFormat().GetObject(), kBrowserAddress);
        if (address) {
          url = address->bstrVal;
        } else {
          WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Cef GetUrl Error!");
        }
        break;
      }
      out->emplace_back(slide.GetSlideIndex(), url);
    }
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::GetWordCards(std::vector<std::pair<std::wstring, std::wstring>>* out) {
  return Guarded<int>(0, [&] {
    Slides slides = GetSlides();
    if (!slides || !out) return 0;
    for (int index = 1; index <= slides.GetCount(); ++index) {
      _Slide slide = slides.Item(VARIANT::I4(index));
      if (!IsWordCardTag(slide.GetTags())) continue;
      Shapes shapes = slide.GetShapes();
      for (int position = 1; position <= shapes.GetCount(); ++position) {
        Shape shape = shapes.Item(VARIANT::I4(position));
        Tags tags = shape.GetTags();
        if (shape.GetType() != msoPicture || !IsWordCardTag(tags)) continue;
        out->emplace_back(tags.Item(L"WORDCARD_IMAGE"), tags.Item(L"WORDCARD_INFO"));
      }
    }
    return 1;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::SlideHasWebControl(int slideIndex) {
  return Guarded<bool>(false, [&] {
    Slides slides = GetSlides();
    if (!slides || slideIndex < 1 || slideIndex > slides.GetCount()) return false;
    Shapes shapes = slides.Item(VARIANT::I4(slideIndex)).GetShapes();
    for (int position = 1; position <= shapes.GetCount(); ++position) {
      Shape shape = shapes.Item(VARIANT::I4(position));
      if (IsBrowserControl(shape)) return true;
    }
    return false;
  }, ELock::AlreadyHeld);
}

int CPPTComController::ListSlideObjects(int slideIndex, CByteStream* out) {
  if (!out) return 0;
  out->position = 0;
  out->WriteInt(slideIndex);
  out->WriteInt(0);
  return Guarded<int>(0, [&] {
    if (GetOfficeVersionType() < 0) return 0;
    Slides slides = GetSlides();
    if (!slides || slideIndex < 1 || slideIndex > slides.GetCount()) return 0;
    Shapes shapes = slides.Item(VARIANT::I4(slideIndex)).GetShapes();
    int count = 0;
    for (int position = 1; position <= shapes.GetCount(); ++position) {
      Shape shape = shapes.Item(VARIANT::I4(position));
      auto [kind, text] = PhoneEntryOf(shape);
      if (kind == 0) continue;
      out->WriteInt(kind);
      out->WriteWString(text);
      ++count;
    }
    out->position = 0;
    out->WriteInt(slideIndex);
    out->WriteInt(count);
    out->position = 0;
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::ForEachShownWebControl(const std::function<void(const IDispatchPtr&, int)>& call) {
  return Guarded<int>(0, [&] {
    SlideShowView view = GetSlideShowView();
    if (!view) return 0;
    _Slide slide = view.GetSlide();
    if (!slide) return 0;
    Shapes shapes = slide.GetShapes();
    for (int position = 1; position <= shapes.GetCount(); ++position) {
      Shape shape = shapes.Item(VARIANT::I4(position));
      if (IsBrowserControl(shape)) call(shape.GetOLEFormat().GetObject(), slide.GetSlideIndex());
    }
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::NotifyShowSlideToWebControls(int active) {
  return ForEachShownWebControl([&](const IDispatchPtr& control, int shown) {
    CallControlMethod(control, kBrowserShownSlide, VARIANT::I4(active != 0 ? shown : -1));
  });
}

int CPPTComController::SendEventToCef(const wchar_t* eventName, const wchar_t* eventData) {
  return ForEachShownWebControl([&](const IDispatchPtr& control, int) {
    std::vector<VARIANT> args{VARIANT::Bstr(eventName ? eventName : L""), VARIANT::Bstr(eventData ? eventData : L"")};
    VARIANT ignored;
    control->Invoke(kBrowserEvent, DISPATCH_METHOD, args, &ignored);
  });
}

int CPPTComController::RestartDeadApplication() {
  // No call lock: the dead host would hold every other caller waiting on it.
  return Guarded<int>(0, [&] {
    if (!m_spApplication) return 0;
    const HWND window = m_spApplication.GetHWND();
    if (window == nullptr) return 0;
    RECT probe{-10, -10, -10, -10};
    GetClientRect(window, &probe);
    if (probe.left != -10 || probe.top != -10 || probe.right != -10 || probe.bottom != -10) return 0;
    if (!m_bStartedHost) {
      // Ending a host by its name could end the teacher's own one, unsaved work and all.
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RestartDeadApplication: the host was not started here");
      return 0;
    }
    TerminateServer(m_spApplication.AsDispatch());
    Sleep(kRestartPauseMs);
    g_hPPTWnd = nullptr;  // the new host has a window of its own
    initApp();
    return m_spApplication ? 1 : 0;
  }, ELock::AlreadyHeld);
}
