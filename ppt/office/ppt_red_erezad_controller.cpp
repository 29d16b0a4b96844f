/*
 * Starts the office through its library, ends it, and finds the document that the other operations
 * work on. The application pointer, start-up flags and document keys live in the shared
 * OfficeState(), so what one controller starts or quits holds for the others too. initApp loads
 * the library before it uses the application, and QuitApplication resets the state so that a later
 * initApp starts afresh.
 */
#include "ppt/office/ppt_red_erezad_controller.h"

#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/dynamic_library.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_callback_thread.h"
#include "ppt/office/office_messages.h"
#include "ppt/office/office_process.h"

namespace {

constexpr float kOfficeHostVersion = 1000.0f;

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

using GetApplicationExport = UNO::IUNOApplication* (*)();

}  // namespace

CPPTRedErezadController::CPPTRedErezadController(int hostMode) : m_hostMode(hostMode) { initApp(); }

CPPTRedErezadController::~CPPTRedErezadController() { COfficeCallbackThread::Instance().Stop(); }

void CPPTRedErezadController::OnFailure(const wchar_t* catchText) {
  g_nPPTAction = PPTActionNone;
  Log(catchText);
}

// Integer division cuts toward zero, so half the divisor is added with the value's own sign: 18
// gives (1296 + 1270) / 2540 = 1, 17 gives 0 and -18 gives -1. The product stays within int up to
// about 29.8 million.
int CPPTRedErezadController::HundredthMmToPoints(int value) {
  return value >= 0 ? (value * 72 + 1270) / 2540 : (value * 72 - 1270) / 2540;
}

bool CPPTRedErezadController::LoadLibraryAndApplication() {
  SOfficeState& state = OfficeState();
  // A handle from an earlier attempt is kept, so a retry goes straight to looking up the entry.
  if (state.library == nullptr) {
    state.library = LoadLibraryEx(ProgramPath(L"Deckedit", L"Corvenu.dll").c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  if (state.library == nullptr) {
    state.library = LoadLibraryEx(ProgramPath(L"bin", L"Corvenu.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  if (state.library == nullptr) {
    Log(L"CPPTRedErezadController::initApp ApplicationInit LoadLibraryEx(Corvenu.dll)= null");
    return false;
  }
  auto entry = reinterpret_cast<GetApplicationExport>(GetProcAddress(state.library, "GetUNOApplication"));
  if (entry == nullptr) {
    Log(L"CPPTRedErezadController::initApp ApplicationInit GetUNOApplication = null");
    return false;
  }
  state.application = entry();
  return true;
}

void CPPTRedErezadController::initApp() {
  Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    // hostStarted is set only at the end, so a failed load or Initialize leaves it false and the
    // next call tries again.
    if (state.hostStarted) return 0;
    // Where the office's start begins on the program's road, for the reader of a slow start.
    Log(L"CPPTRedErezadController::initApp Start");
    g_fOfficeVersion = kOfficeHostVersion;
    state.hostStarting = true;
    state.SetPlaying(nullptr);
    if (!LoadLibraryAndApplication()) return 0;
    if (m_hostMode == 1 && state.application != nullptr) {
      if (!state.application->Initialize(true, ProgramPath(L"Deckedit").c_str())) {
        Log(L"CPPTRedErezadController::initApp ApplicationInit False");
        return 0;
      }
      // The listeners are this controller itself, registered only in host mode 1 and after
      // Initialize succeeded.
      state.application->SetEventListener(static_cast<UNO::IEventListener*>(this));
      state.application->AddGlobalDocumentEventListener(static_cast<UNO::IGlobalDocumentEventListener*>(this));
      Log(L"\r\n====================CPPTRedErezadController::initApp====================\r\n");
    }
    if (state.mainWindow == nullptr) state.mainWindow = CEventBus::GetInstance()->MainWindow();
    state.hostStarting = false;
    state.hostStarted = true;
    return 0;
  });
}

void CPPTRedErezadController::EnsureOfficeRunning() {
  // Start-up runs again when the office the library drives reported its end or
  // is gone; the teacher's own office is no sign of ours.
  SOfficeState& state = OfficeState();
  // exchange reads and clears the end report in one step, so one report causes one restart. A
  // reported end also skips the process scan; without a report the scan decides.
  if (!state.officeEnded.exchange(false) && OwnOfficeRuns()) return;
  // initApp returns at once while this flag is set, so it must be cleared first.
  state.hostStarted = false;
  initApp();
}

bool CPPTRedErezadController::EmbedPPTWindow(HWND host, bool) {
  return Guarded<bool>(false, [&] {
    m_embedTarget = host;
    // In host mode 2 embedding counts as the start, so a later initApp returns early.
    if (m_hostMode == 2) OfficeState().hostStarted = true;
    // The office makes its documents inside the frame's window, so the frame
    // holds the host from here on; the manager runs no control command before.
    if (host != nullptr) g_bPPTEmbedded = true;
    return true;
  });
}

bool CPPTRedErezadController::QuitApplication() {
  return Guarded<bool>(false, [&] {
    SOfficeState& state = OfficeState();
    if (state.application == nullptr) return true;
    // The office is told to quit before the pointer is dropped. A second call finds the pointer
    // null and answers true without doing anything.
    if (m_hostMode == 2) {
      SendToEditor(kEditorQuit, nullptr);
    } else {
      state.application->Shutdown();
    }
    state.application = nullptr;
    state.SetCurrentKey(L"");
    state.SetPlaying(nullptr);
    state.hostStarting = false;
    state.hostStarted = false;
    return true;
  });
}

int CPPTRedErezadController::CountOpenPresentations() {
  // Only the program's own document counts, so the answer is 0 or 1, and -1 marks a failure.
  return Guarded<int>(-1, [&] {
    const SOfficeState& state = OfficeState();
    return state.application != nullptr && !state.CurrentKey().empty() ? 1 : 0;
  });
}

int CPPTRedErezadController::StopMonitorThread() {
  return Guarded<int>(0, [&] {
    OfficeState().officeProcessStarted = false;
    return 0;
  });
}

bool CPPTRedErezadController::AdviseEventSink() {
  std::lock_guard<std::recursive_mutex> lock(g_csPPTController);
  return true;
}

// Takes no call lock itself, which is why it has its own catch instead of Guarded. Either flag
// falls back to the other choice: 1 tries the active document and then the key, other values the
// key and then the active document. Null means that neither was found or a call threw.
UNO::IUNOUIDocument* CPPTRedErezadController::GetDocument(int flag) {
  try {
    SOfficeState& state = OfficeState();
    // A dead office is not asked: a call into its connection while the connection is taken down can crash the
    // runtime's bridge, and the answer would be a failure anyway.
    if (state.application == nullptr || !state.application->IsValid()) return nullptr;
    UNO::IUNODocuments* documents = state.application->GetDocuments();
    if (documents == nullptr) return nullptr;
    const std::wstring key = state.CurrentKey();
    // An empty key means no current document, so no lookup is made.
    auto byKey = [&] { return key.empty() ? nullptr : documents->FindDocument(key.c_str()); };
    if (flag == 1) {
      UNO::IUNOUIDocument* active = state.application->GetActiveDocument();
      return active != nullptr ? active : byKey();
    }
    UNO::IUNOUIDocument* own = byKey();
    return own != nullptr ? own : state.application->GetActiveDocument();
  } catch (...) {
    OnFailure(kCatchText);
    return nullptr;
  }
}

bool CPPTRedErezadController::GetSlideSize(int& width, int& height) {
  width = height = 0;
  return Guarded<bool>(false, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return false;
    // Without a current slide the answer is still true and both sizes stay 0.
    if (UNO::IDrawPage* slide = document->GetCurrentSlide()) {
      const UNO::Pair size = slide->GetSize();
      slide->Release();
      // Sizes come in 1/100 mm and are rounded to whole millimetres: 19050 gives 19100 / 100 =
      // 191.
      width = (size.First + 50) / 100;
      height = (size.Second + 50) / 100;
    }
    return true;
  });
}
