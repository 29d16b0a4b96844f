/*
 * Connects to PowerPoint and keeps the application object from which presentations are created,
 * embedded and closed, and slides and selections are looked up. Construction prepares COM, copies
 * the process-wide event sink and then attaches, so SetEventSink has to run before a controller is
 * made if AdviseEventSink is to connect it. Lookups build on one another, from GetSlide through
 * GetSlides and GetActivePresentation to the application, and an empty wrapper at one step is
 * passed up as an empty result. The host window, version and embedding flags are shared between
 * controllers, while the application object belongs to each one. Methods guarded with AlreadyHeld
 * do not lock for themselves and rely on their caller for it.
 */
#include "ppt/com/ppt_com_controller.h"

#include <chrono>
#include <thread>

#include "app/settings/json_config.h"
#include "core/log/log.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

// Applies to message and description separately, so the joined text with its colon can reach 259 +
// 1 + 259 = 519 characters.
constexpr size_t kErrorTextLimit = 259;
constexpr UINT kAttachHostWindowMessage = 2032;

std::mutex& SinkLock() {
  static std::mutex lock;
  return lock;
}

// Read or replace the sink only while holding SinkLock; the reference returned here gives no
// protection of its own.
IDispatchPtr& ProcessSink() {
  static IDispatchPtr sink;
  return sink;
}

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

CPPTComController::CPPTComController() {
  // COM has to be ready on this thread before initApp makes its first COM call.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_SPEED_OVER_MEMORY);
  {
    // The inner block frees the sink lock before initApp, so a slow host start does not keep other
    // threads waiting for the sink.
    std::lock_guard<std::mutex> lock(SinkLock());
    m_pEventSink = ProcessSink();
  }
  initApp();
}

// Reaches only controllers made afterwards, since each one copies the sink in its constructor.
void CPPTComController::SetEventSink(IDispatchPtr sink) {
  std::lock_guard<std::mutex> lock(SinkLock());
  ProcessSink() = std::move(sink);
}

std::recursive_mutex& CPPTComController::g_csPPTControllerRef() { return g_csPPTController; }

void CPPTComController::RecordError(const _com_error& error, EReport report) {
  std::wstring message = error.ErrorMessage() ? error.ErrorMessage() : L"";
  std::wstring description = error.Description();
  message.resize(std::min(message.size(), kErrorTextLimit));
  description.resize(std::min(description.size(), kErrorTextLimit));
  m_strLastError = message;
  // An error without a description is still kept as the last error, but it is not logged, even
  // with EReport::Log.
  if (!description.empty()) {
    m_strLastError += L":" + description;
    if (report == EReport::Log) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTComController %s", m_strLastError.c_str());
    }
  }
  g_nPPTAction = PPTActionNone;
}

std::optional<_Application> CPPTComController::CreateApplication() {
  CLSID clsid;
  IDispatchPtr object;
  if (FAILED(CLSIDFromProgID(L"PowerPoint.Application", &clsid))) return std::nullopt;
  IDispatchPtr running;
  // Asked before CoCreateInstance, because afterwards the host would be running in either case and
  // the answer would no longer show who started it.
  const bool alreadyRunning = SUCCEEDED(GetActiveObject(clsid, nullptr, &running));
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, &object)) || FAILED(OleRun(object))) return std::nullopt;
  // Set only once creation has succeeded; a failed attempt leaves the earlier answer in place.
  m_bStartedHost = !alreadyRunning;
  _Application application = _Application::FromDispatch(object);
  if (!application) return std::nullopt;
  return application;
}

void CPPTComController::initApp() {
  std::optional<_Application> created = CreateApplication();
  if (!created) {
    // An empty wrapper makes the m_spApplication checks in the other methods take their failure
    // path.
    m_spApplication = _Application();
    g_bPPTStartFailed = true;
    return;
  }
  m_spApplication = *created;
  try {
    // Zero means that no controller has read the version yet, so this block is skipped once one
    // has. A version text of "16.0" is stored as 16.0f.
    if (g_fOfficeVersion.load() < 0.000001f) {
      const std::wstring version = m_spApplication.GetVersion();
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PowerPoint Ver: %s", version.c_str());
      g_fOfficeVersion = std::wcstof(version.c_str(), nullptr);
      const int code = GetOfficeVersionType();
      if (code == 0 || code == 1) m_spApplication.PutShowWindowsInTaskbar(msoFalse);
    }
    // A window that is already known is kept, so a further controller does not reset the placement
    // flag below.
    if (g_hPPTWnd.load() != nullptr) return;
    g_hPPTWnd = m_spApplication.GetHWND();
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PowerPoint Hwnd: %08X",
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(g_hPPTWnd.load())));
    // A new host window: whatever placement fix was applied to the last one no longer holds.
    CJsonConfig::GetInstance()->SetBool(L"Fix", L"Fixed", false);
  } catch (const _com_error& error) {
    RecordError(error, EReport::Quiet);
  }
}

void CPPTComController::RecreateApplication() {
  Guarded<int>(0, [&] {
    // Throws a _com_error that the guard catches and logs, so calling this without an application
    // changes nothing but the error state.
    if (!m_spApplication) _com_issue_error(E_POINTER);
    m_spApplication = _Application();
    // When creation fails the wrapper stays empty. Unlike initApp, this leaves the start-failed
    // flag, the version and the window handle alone.
    m_spApplication = CreateApplication().value_or(_Application());
    return 1;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::New(std::wstring& name) {
  return Guarded<bool>(false, [&] {
    if (!m_spApplication) return false;
    // Set before the host is called, so that code reacting to the new presentation can see that
    // the program itself asked for it.
    g_nPPTAction = PPTActionNew;
    Presentations presentations = m_spApplication.GetPresentations();
    bool created = false;
    // Caught here and not by the guard, so that a failure still leads to the second way below.
    try {
      _Presentation presentation = presentations.Add(msoTrue);
      Slides slides = presentation.GetSlides();
      // A presentation can start without slides; it then gets one title slide.
      if (slides.GetCount() == 0) slides.Add(1, ppLayoutTitle);
      name = presentation.GetName();
      g_hPPTWnd = m_spApplication.GetHWND();
      Pause(20);
      // The added slide counts as a change; marking the presentation saved keeps the host from
      // asking about it on closing.
      presentation.PutSaved(msoTrue);
      created = true;
    } catch (const _com_error& error) {
      RecordError(error, EReport::Quiet);
    }
    if (!created) {
      try {
        // Second way: run the host's own command for a new presentation, then take the name from
        // whichever presentation is active.
        CommandBarControl control = m_spApplication.GetCommandBars().FindControl(
            VARIANT::Missing(), VARIANT::Int(kControlNewPresentation), VARIANT::Missing(), VARIANT::Missing());
        if (control) {
          control.Execute();
          name = GetActivePresentation().GetName();
          g_hPPTWnd = m_spApplication.GetHWND();
          created = true;
        }
      } catch (const _com_error& error) {
        RecordError(error, EReport::Quiet);
      }
    }
    if (created) g_dwLastNewTick = GetTickCount();
    g_nPPTAction = PPTActionNone;
    return created;  // both ways failing is a failure, not a new presentation
  });
}

bool CPPTComController::EmbedPPTWindow(HWND host, bool /*force*/) {
  return Guarded<bool>(false, [&] {
    if (!m_spApplication) _com_issue_error(E_POINTER);
    const HWND window = g_hPPTWnd.load();
    // The flag alone is not enough, since the window may have been closed or hidden since. If one
    // of the three tests fails, the attachment is made again with a fresh handle.
    if (g_bPPTEmbedded.load() && IsWindow(window) && IsWindowVisible(window)) return true;
    g_hPPTWnd = m_spApplication.GetHWND();
    // Posted, never sent: the frame attaches on its own thread while this one
    // holds the call lock, and a UI handler waiting for the lock cannot block it.
    if (host != nullptr) PostMessage(host, kAttachHostWindowMessage, reinterpret_cast<WPARAM>(g_hPPTWnd.load()), 0);
    m_spApplication.PutVisible(msoTrue);
    g_hPPTHostWnd = host;
    g_bPPTEmbedded = true;
    return true;
  });
}

bool CPPTComController::QuitApplication() {
  // Only an application this controller reached is closed and detached; the
  // host itself keeps running, so a host the teacher started goes on as before.
  return Guarded<bool>(false, [&] {
    if (!m_spApplication) return false;
    Presentations presentations = m_spApplication.GetPresentations();
    // A presentation that cannot be closed ends the loop, but the window is still detached below.
    try {
      while (presentations.GetCount() >= 1) {
        _Presentation active = m_spApplication.GetActivePresentation();
        // Without this exit, a count that stays above zero with no active presentation would keep
        // the loop running forever.
        if (!active) break;
        active.Close();
      }
    } catch (const _com_error& error) {
      RecordError(error, EReport::Quiet);
    }
    const HWND window = m_spApplication.GetHWND();
    // Removes only the child style and writes the other style bits back as they were; the null
    // parent then makes it a top-level window.
    SetWindowLong(window, GWL_STYLE, GetWindowLong(window, GWL_STYLE) & ~static_cast<LONG>(WS_CHILD));
    SetParent(window, nullptr);
    g_bPPTStartFailed = false;
    return true;
  }, ELock::AlreadyHeld);
}

bool CPPTComController::AdviseEventSink() {
  return Guarded<bool>(false, [&] {
    // The sink is the copy taken at construction; if none was set by then, nothing is connected.
    if (!m_spApplication || !m_pEventSink) return false;
    ConnectionPoint point = m_spApplication.FindConnectionPoint(IID_EApplication);
    if (!point) return false;
    point.Advise(m_pEventSink);
    return true;
  });
}

_Presentation CPPTComController::GetActivePresentation() {
  return Guarded<_Presentation>({}, [&] {
    // With nothing open, asking the host for the active presentation raises an error; counting
    // first gives an empty result without a log entry.
    if (!m_spApplication || m_spApplication.GetPresentations().GetCount() == 0) return _Presentation();
    return m_spApplication.GetActivePresentation();
  }, ELock::AlreadyHeld);
}

_Presentation CPPTComController::GetFirstPresentation() {
  return Guarded<_Presentation>({}, [&] {
    if (!m_spApplication) return _Presentation();
    Presentations presentations = m_spApplication.GetPresentations();
    if (presentations.GetCount() == 0) return _Presentation();
    // Host collections start at 1, so this is the first in the list, which need not be the active
    // one.
    return presentations.Item(VARIANT::I4(1));
  }, ELock::AlreadyHeld);
}

Slides CPPTComController::GetSlides() {
  return Guarded<Slides>({}, [&] {
    if (!IsPPTActive()) return Slides();
    _Presentation presentation = GetActivePresentation();
    return presentation ? presentation.GetSlides() : Slides();
  });
}

_Slide CPPTComController::GetSlide(int index) {
  return Guarded<_Slide>({}, [&] {
    if (index <= 0) return _Slide();
    Slides slides = GetSlides();
    // With three slides, index 4 gives an empty slide here and does not reach the host.
    if (!slides || slides.GetCount() < index) return _Slide();
    return slides.Item(VARIANT::I4(index));
  }, ELock::AlreadyHeld);
}

_Slide CPPTComController::FindSlideById(int slideId) {
  return Guarded<_Slide>({}, [&] {
    if (slideId == 0) return _Slide();
    Slides slides = GetSlides();
    // An ID stays with its slide when slides are moved, unlike an index. For an unknown ID the
    // host raises an error, which the guard logs and turns into an empty slide.
    return slides ? slides.FindBySlideID(slideId) : _Slide();
  }, ELock::AlreadyHeld);
}

Selection CPPTComController::GetSelection() {
  return Guarded<Selection>({}, [&] {
    if (!m_spApplication) return Selection();
    DocumentWindow window = GetActiveDocumentWindow();
    return window ? window.GetSelection() : Selection();
  }, ELock::AlreadyHeld);
}

_Slide CPPTComController::GetCurrentSlide() {
  return Guarded<_Slide>({}, [&] {
    if (!m_spApplication) return _Slide();
    DocumentWindow window = GetActiveDocumentWindow();
    if (!window) return _Slide();
    View view = window.GetView();
    // The view hands out its slide as a plain dispatch object, which has to be converted to the
    // typed wrapper.
    return view ? _Slide::FromDispatch(view.GetSlide()) : _Slide();
  }, ELock::AlreadyHeld);
}

int CPPTComController::GetCurrentSlideIndex() {
  return Guarded<int>(0, [&] {
    _Slide slide = GetCurrentSlide();
    // Slide indexes start at 1, so 0 can stand for no current slide.
    return slide ? slide.GetSlideIndex() : 0;
  });
}

_Slide CPPTComController::GetTargetSlide(int index, bool addNew, int layout, bool select) {
  return Guarded<_Slide>({}, [&] {
    Slides slides = GetSlides();
    if (!slides) return _Slide();
    _Slide target;
    const int count = slides.GetCount();
    // An empty presentation gets a slide even when addNew is false, as there is none to return.
    if (count == 0) {
      target = slides.Add(1, layout);
    } else {
      // Index 0 means the current slide, or the last one if there is none. With five slides and
      // slide 2 current, addNew inserts at 3; with no current slide it inserts at 6.
      if (index == 0) index = GetCurrentSlideIndex();
      if (index == 0) index = count;
      if (addNew) {
        target = slides.Add(index + 1, layout);
        Pause(50);
      } else {
        target = slides.Item(VARIANT::I4(index));
      }
    }
    if (select && target) {
      // Selecting is only a convenience: if the host refuses it, the error is recorded quietly and
      // the slide is still returned.
      try {
        target.Select();
      } catch (const _com_error& error) {
        RecordError(error, EReport::Quiet);
      }
    }
    return target;
  });
}
