// Creating, opening, saving and closing the program's own document.
#include <filesystem>

#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/document_format.h"
#include "ppt/office/ppt_red_erezad_controller.h"

namespace {

constexpr UINT kAttachHostWindowMessage = 2032;
constexpr uint32_t kHiddenToolbars = 0x10000;
constexpr uint32_t kShownBars = 0x404011;

// Every way out of a create or an open leaves the program's own-action record
// idle, also a failed one, so the selection handling never stays switched off.
struct SActionScope {
  explicit SActionScope(PPTAction action) { g_nPPTAction = action; }
  ~SActionScope() { g_nPPTAction = PPTActionNone; }
  SActionScope(const SActionScope&) = delete;
  SActionScope& operator=(const SActionScope&) = delete;
};

void TrimOfficeBars(UNO::IUNOUIDocument* document) {
  UNO::IFrame* frame = document->GetFrame();
  if (frame == nullptr) return;
  if (UNO::IUILayout* layout = frame->GetUILayout()) {
    layout->HideElements(kHiddenToolbars);
    layout->ShowElements(kShownBars);
  }
}

void ClearUndoHistory(UNO::IUNOUIDocument* document) {
  UNO::IModel* model = document->GetModel();
  if (model == nullptr) return;
  UNO::IUndoManager* undo = model->GetUndoManager();
  if (undo != nullptr && undo->IsValid()) undo->Clear();
}

void PostAttach(HWND window) {
  const HWND main = OfficeState().mainWindow;
  if (window != nullptr && main != nullptr) PostMessage(main, kAttachHostWindowMessage, reinterpret_cast<WPARAM>(window), 0);
}

HWND WindowOf(UNO::IUNOUIDocument* document) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(document->GetWindowHandle()));
}

}  // namespace

void CPPTRedErezadController::AdoptDocument(UNO::IUNOUIDocument* document) {
  if (UNO::IModel* model = document->GetModel()) model->AddDocumentEventListener(static_cast<UNO::IEventListener*>(this));
  if (UNO::IFrame* frame = document->GetFrame()) {
    frame->RegisterDispatchInterceptor(static_cast<UNO::IDispatcherInterceptor*>(this));
  }
  document->AddCloseListener(static_cast<UNO::IEventListener*>(this));
  TrimOfficeBars(document);
}

bool CPPTRedErezadController::New(std::wstring& name) {
  return Guarded<bool>(false, [&] {
    EnsureOfficeRunning();
    SOfficeState& state = OfficeState();
    if (state.application == nullptr) return false;
    g_dwLastNewTick = GetTickCount();
    SActionScope scope(PPTActionNew);
    UNO::IUNODocuments* documents = state.application->GetDocuments();
    if (documents == nullptr) return false;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::New Start");
    UNO::IUNOUIDocument* document =
        documents->NewDocument(static_cast<int>(reinterpret_cast<intptr_t>(state.mainWindow)));
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::New End pUIDoc:%d",
             document != nullptr ? 1 : 0);
    if (document != nullptr) {
      AdoptDocument(document);
      state.currentDocumentKey = document->GetKey();
      name = document->GetFileName();
      g_hPPTWnd = WindowOf(document);
      PostAttach(g_hPPTWnd.load());
      state.hostStarted = true;
    }
    g_bStartupDocumentCreated = true;
    return true;
  });
}

int CPPTRedErezadController::Open(const wchar_t* path, int openType, int) {
  if (path == nullptr || !std::filesystem::is_regular_file(ToFsPath(path))) return 0;
  return Guarded<int>(0, [&] {
    EnsureOfficeRunning();
    SOfficeState& state = OfficeState();
    if (state.application == nullptr) return 0;
    SActionScope scope(PPTActionOpen);
    g_bPPTMonitorArmed = true;
    UNO::IUNODocuments* documents = state.application->GetDocuments();
    if (documents == nullptr) return 0;
    const HWND parent = openType != 0 ? nullptr : state.mainWindow;
    UNO::IUNOUIDocument* document =
        documents->OpenDocumentEx(static_cast<int>(reinterpret_cast<intptr_t>(parent)), path);
    if (document == nullptr) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Open faile pUIDoc:%d", 0);
      return 0;
    }
    document->SetModified(false);
    ClearUndoHistory(document);
    AdoptDocument(document);
    if (openType == 0) {
      state.currentDocumentKey = document->GetKey();
      g_hPPTWnd = WindowOf(document);
      PostAttach(g_hPPTWnd.load());
    }
    return 1;
  }, L"CPPTRedErezadController::Open CATCH_LO_ERROR");
}

int CPPTRedErezadController::Close(bool) {
  return Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    if (state.application == nullptr || state.currentDocumentKey.empty()) return 1;
    UNO::IUNODocuments* documents = state.application->GetDocuments();
    UNO::IUNOUIDocument* found = documents ? documents->FindDocument(state.currentDocumentKey.c_str()) : nullptr;
    if (found == nullptr) return 0;
    if (state.playingDocument == found) state.playingDocument = nullptr;
    state.closingByProgram = true;
    UNO::IUNODocument* document = found;
    documents->CloseDocument(document);
    state.currentDocumentKey.clear();
    return 1;
  });
}

void CPPTRedErezadController::CloseDocument(const wchar_t* key) {
  std::lock_guard<std::recursive_mutex> lock(g_csPPTController);
  SOfficeState& state = OfficeState();
  if (key == nullptr || state.currentDocumentKey != key) return;
  if (state.closingByProgram) {
    state.closingByProgram = false;
    return;
  }
  state.currentDocumentKey.clear();
  state.playingDocument = nullptr;
}

int CPPTRedErezadController::IsPresentationModified(bool, int) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    return document != nullptr && document->IsModified() ? 1 : 0;
  });
}

int CPPTRedErezadController::IsPresentationReadOnly(bool, int) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    return document != nullptr && document->IsReadOnly() ? 1 : 0;
  });
}

int CPPTRedErezadController::SetPresentationSaved(bool saved) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    if (document == nullptr) return 0;
    document->SetModified(!saved);
    return 1;
  });
}

int CPPTRedErezadController::Save(bool) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return 0;
    document->Save();
    return 1;
  });
}

int CPPTRedErezadController::SaveAs(const wchar_t* path, bool asCopy, int) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    if (document == nullptr || path == nullptr) return 0;
    document->SaveAs(DocumentFormatOfPath(path), path, asCopy);
    return 1;
  });
}

int CPPTRedErezadController::SaveCopyAs(const wchar_t* path) { return SaveAs(path, true, 0); }

std::wstring CPPTRedErezadController::GetPresentationFullName(bool, int) {
  return Guarded<std::wstring>({}, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    if (document == nullptr || std::wstring(document->GetFolderPath()).empty()) return std::wstring();
    return std::wstring(document->GetFilePath());
  });
}

std::wstring CPPTRedErezadController::GetPresentationFileName(bool, int) {
  return Guarded<std::wstring>({}, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    return document != nullptr ? std::wstring(document->GetFileName()) : std::wstring();
  });
}

int CPPTRedErezadController::GetSlideCount() {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    return document != nullptr ? document->GetSlideCount() : 0;
  });
}
