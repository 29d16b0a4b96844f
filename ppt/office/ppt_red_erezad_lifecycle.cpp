// Creating, opening, saving and closing the program's own document.
#include <filesystem>

#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/native_window.h"
#include "platform/win/office_windows.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_messages.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/document_format.h"
#include "ppt/office/office_frame_services.h"
#include "ppt/office/action_scope.h"
#include "ppt/office/ppt_red_erezad_controller.h"

namespace {

constexpr uint32_t kHiddenToolbars = 0x10000;
constexpr uint32_t kShownBars = 0x404011;
// The id a frame gives its view (its first pane).
constexpr UINT kFrameViewId = 0xE900;

// Applied by AdoptDocument to each document the program makes or opens. A document without a frame
// or a layout is left with the bars it has.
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

// The handle travels in the WPARAM; without a window nothing is posted, so the receiver is not
// asked to attach a null one.
void PostAttach(HWND window) {
  if (window != nullptr) PostToMainWindow(kAttachHostWindowMessage, reinterpret_cast<WPARAM>(window), 0);
}

// The office fills the X window it makes its frame in and follows that
// window's size. In the program's frame that is the view, which the frame's
// layout keeps on the host area (the client area left of the side panel):
// the frame's own window would put the office over the caption and the panel.
HWND HostAreaOf(HWND frame) {
  // Looks through the direct children only, from the top of the z-order down. A window without
  // such a pane is used itself.
  for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (static_cast<UINT>(GetWindowLongPtr(child, GWLP_ID)) == kFrameViewId) return child;
  }
  return frame;
}

// The program window's X window, or a window of the office's own for 0 (also
// for a window that has none, as off-screen).
int ParentWindowId(HWND window) {
  return static_cast<int>(GetNativeXWindow(window != nullptr ? HostAreaOf(window) : nullptr));
}

HWND WindowOf(UNO::IUNOUIDocument* document) { return OfficeWindowHandle(document->GetWindowHandle()); }

// Compares the files and not the spelling of their paths, so a link or another way of writing the
// path still matches. The overload with an error code answers false where the other would throw,
// for instance when the held file has been deleted. A document with no path yet holds no file.
bool HoldsFile(UNO::IUNOUIDocument* document, const wchar_t* path) {
  const wchar_t* held = document->GetFilePath();
  if (held == nullptr || *held == L'\0') return false;
  std::error_code error;
  return std::filesystem::equivalent(ToFsPath(held), ToFsPath(path), error);
}

// The document of the program's (its own, or one it opened beside it) that holds the file already.
UNO::IUNOUIDocument* DocumentHolding(UNO::IUNODocuments* documents, const wchar_t* path) {
  std::vector<std::wstring> keys = OfficeState().SideKeys();
  // The current document is asked first, then those opened beside it. Its key is empty when
  // nothing is open, which the loop skips.
  keys.insert(keys.begin(), OfficeState().CurrentKey());
  for (const std::wstring& key : keys) {
    UNO::IUNOUIDocument* document = key.empty() ? nullptr : documents->FindDocument(key.c_str());
    if (document != nullptr && HoldsFile(document, path)) return document;
  }
  return nullptr;
}

// A file the office holds already is not loaded a second time, which the office would hold beside the
// first with the same lock, so that neither saves: its window comes forward, as the office's own open does.
void BringForward(UNO::IUNOUIDocument* document) {
  // The current document sits inside the main window, so that window is raised; any other has a
  // frame of its own, which is activated instead.
  const std::wstring key = document->GetKey() != nullptr ? document->GetKey() : L"";
  if (key == OfficeState().CurrentKey()) {
    if (const HWND main = OfficeState().mainWindow.load()) SetForegroundWindow(main);
    return;
  }
  if (UNO::IFrame* frame = document->GetFrame()) frame->Activate();
}

}  // namespace

// Connects a document to this controller: its events, its menu commands and its close reach this
// object through the three registrations. MakeDocument and Open both call it before they record
// the document's key. The casts pick the base class each registration expects. A document without
// a model or a frame still gets the remaining steps.
void CPPTRedErezadController::AdoptDocument(UNO::IUNOUIDocument* document) {
  if (UNO::IModel* model = document->GetModel()) model->AddDocumentEventListener(static_cast<UNO::IEventListener*>(this));
  if (UNO::IFrame* frame = document->GetFrame()) {
    frame->RegisterDispatchInterceptor(static_cast<UNO::IDispatcherInterceptor*>(this));
  }
  document->AddCloseListener(static_cast<UNO::IEventListener*>(this));
  TrimOfficeBars(document);
}

// Shared by New and NewDocument, which have both checked that the application exists; it is used
// here without a test. The name is written only once a document has come, so on false it is as the
// caller left it. With keepCurrent the new document stands beside the current one: neither the
// current key nor g_hPPTWnd changes.
bool CPPTRedErezadController::MakeDocument(std::wstring& name, HWND parent, bool keepCurrent) {
  SOfficeState& state = OfficeState();
  SActionScope scope(PPTActionNew);
  UNO::IUNODocuments* documents = state.application->GetDocuments();
  if (documents == nullptr) return false;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::New Start");
  UNO::IUNOUIDocument* document = documents->NewDocument(ParentWindowId(parent));
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::New End pUIDoc:%d",
           document != nullptr ? 1 : 0);
  g_bStartupDocumentCreated = true;
  g_bOfficeDocumentCreated = true;
  if (document == nullptr) return false;
  Sleep(100);
  AdoptDocument(document);
  name = document->GetFileName();
  if (!keepCurrent) {
    state.SetCurrentKey(document->GetKey());
    g_hPPTWnd = WindowOf(document);
  }
  state.hostStarted = true;
  // No slide change is reported from here, so the windows belonging to the previously selected
  // slide would otherwise stay up over the new document.
  if (state.mainWindow != nullptr) {
    std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
    neighbours->HideExercisesEditWindow();
    neighbours->HideVRDistributeWindow();
  }
  return true;
}

// True means the request was taken, not that a document exists: it is also the answer when
// MakeDocument fails, and in host mode 2, where the name is not filled in.
bool CPPTRedErezadController::New(std::wstring& name) {
  return Guarded<bool>(false, [&] {
    EnsureOfficeRunning();
    SOfficeState& state = OfficeState();
    if (state.application == nullptr) return false;
    g_dwLastNewTick = GetTickCount();
    if (m_hostMode == 2) {
      // StartOfficeProcess answers true only when it has just started the editor. False mostly
      // means that the editor runs already, and it is then sent a request with a null path, which
      // stands for a new document. If there is no editor frame at all, SendToEditor does nothing.
      if (!StartOfficeProcess()) SendToEditor(kEditorNewOrOpen, nullptr);
      return true;
    }
    if (MakeDocument(name, state.mainWindow, false)) PostAttach(g_hPPTWnd.load());
    return true;
  });
}

// Differs from New in three ways: it does not start the office but answers 0 without an
// application, it can leave the current document in place (keep not 0), and it reports success
// with a done message instead of asking for the window to be attached.
int CPPTRedErezadController::NewDocument(std::wstring& name, int parentWindow, int keep) {
  return Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    if (state.application == nullptr) return 0;
    g_dwLastNewTick = GetTickCount();
    if (m_hostMode == 2) {
      if (!StartOfficeProcess()) SendToEditor(kEditorNewOrOpen, nullptr);
      return 1;
    }
    // A handle does not fit the interface's number: any parent is the main
    // window, none gives the document a window of its own.
    const HWND parent = parentWindow != 0 ? state.mainWindow.load() : nullptr;
    if (MakeDocument(name, parent, keep != 0)) PostToMainWindow(kNewDocumentDoneMessage, 0, 0);
    return 1;
  });
}

// With openType 0 the file becomes the program's current document inside the main window; any
// other value opens it beside that one in a window of the office's own. The path is tested first,
// so a missing file or a folder gives 0 without starting the office.
int CPPTRedErezadController::Open(const wchar_t* path, int openType, int) {
  if (path == nullptr || !std::filesystem::is_regular_file(ToFsPath(path))) return 0;
  return Guarded<int>(0, [&] {
    EnsureOfficeRunning();
    SOfficeState& state = OfficeState();
    if (state.application == nullptr) return 0;
    if (m_hostMode == 2) {
      if (!StartOfficeProcess()) SendToEditor(kEditorNewOrOpen, path);
      QueueResourceCheck();
      return 1;
    }
    SActionScope scope(PPTActionOpen);
    g_bPPTMonitorArmed = true;
    UNO::IUNODocuments* documents = state.application->GetDocuments();
    if (documents == nullptr) return 0;
    // Looked for only when opening beside the current document; with openType 0 the file is loaded
    // in any case.
    if (openType != 0) {
      if (UNO::IUNOUIDocument* holding = DocumentHolding(documents, path)) {
        WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Open already open: %s", path);
        BringForward(holding);
        return 1;
      }
    }
    // No parent makes ParentWindowId ask for a window of the office's own.
    const HWND parent = openType != 0 ? nullptr : state.mainWindow.load();
    UNO::IUNOUIDocument* document =
        documents->OpenDocumentEx(ParentWindowId(parent), path);
    if (document == nullptr) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Open faile pUIDoc:%d", 0);
      return 0;
    }
    // Loading can leave the document marked as changed. Clearing the mark and the undo list makes
    // IsPresentationModified answer 0 until the first real edit, and leaves no step of the load to
    // be undone.
    document->SetModified(false);
    ClearUndoHistory(document);
    AdoptDocument(document);
    // The kind of key decides what happens later: a close of the current key hides the host, while
    // a side key is just forgotten. DocumentHolding searches both kinds.
    if (openType == 0) {
      state.SetCurrentKey(document->GetKey());
      g_hPPTWnd = WindowOf(document);
    } else if (document->GetKey() != nullptr) {
      state.AddSideKey(document->GetKey());
    }
    // Has to come before the next call: SlideSelectionChanged leaves the side windows alone while
    // an action is set, and this method has been running as PPTActionOpen.
    g_nPPTAction = PPTActionNone;
    SlideSelectionChanged(0);
    if (openType == 0) PostAttach(g_hPPTWnd.load());
    QueueResourceCheck();
    const wchar_t* fonts = document->GetDocumentFonts();
    // An empty font list, or no main window, means nothing is asked for.
    if (fonts != nullptr && *fonts != L'\0' && state.mainWindow != nullptr) {
      GetOfficeFrameServices()->DownloadMissingFonts(fonts);
    }
    return 1;
  }, L"CPPTRedErezadController::Open CATCH_LO_ERROR");
}

void CPPTRedErezadController::QueueResourceCheck() {
  if (CPPTControllerManager* manager = OfficeManager()) manager->GetResourceKindFlagsByThread();
}

// With nothing open there is nothing to close and the answer is 1; 0 means that the current key
// names a document the office no longer finds, or that the call failed.
int CPPTRedErezadController::Close(bool) {
  return Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    const std::wstring key = state.CurrentKey();
    if (state.application == nullptr || key.empty()) return 1;
    // A running show is stopped before its document is taken away.
    Stop();
    UNO::IUNODocuments* documents = state.application->GetDocuments();
    UNO::IUNOUIDocument* found = documents ? documents->FindDocument(key.c_str()) : nullptr;
    if (found == nullptr) return 0;
    // Set before the call because the office calls this object's CloseDocument from inside it.
    // Without the mark that method would take the close for the teacher's own and post the command
    // that hides the host.
    state.SetClosingByProgram(true);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Close Start");
    UNO::IUNODocument* document = found;
    documents->CloseDocument(document);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::Close End");
    // The office reports the close inside that call; a mark it did not consume
    // must not swallow the teacher's next close.
    state.SetClosingByProgram(false);
    state.ForgetClosed(key);
    state.SetCurrentKey(L"");
    return 1;
  });
}

// No open document gives 0, the same answer as an unchanged one.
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

// The office keeps the opposite flag: saved = true becomes SetModified(false).
int CPPTRedErezadController::SetPresentationSaved(bool saved) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    if (document == nullptr) return 0;
    document->SetModified(!saved);
    return 1;
  });
}

// 1 says that there was a document to save and that the call came back; it does not tell whether
// the file was written.
int CPPTRedErezadController::Save(bool) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return 0;
    document->Save();
    return 1;
  });
}

// Shared by SaveAs and SaveAndClose; the file format follows from the path. The frame learns the
// new path only for a move of the current document: SaveCopyAs passes asCopy = true and so leaves
// the shown path alone, and so does saving a document opened beside it.
void CPPTRedErezadController::SaveDocumentAs(UNO::IUNOUIDocument* document, const wchar_t* path, bool asCopy) {
  document->SaveAs(DocumentFormatOfPath(path), path, asCopy);
  // A copy leaves the program's document where it was: only a move changes the open file.
  const wchar_t* key = document->GetKey();
  if (!asCopy && key != nullptr && OfficeState().CurrentKey() == key) GetOfficeFrameServices()->SetOpenFilePath(path);
}

int CPPTRedErezadController::SaveAs(const wchar_t* path, bool asCopy, int) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    if (document == nullptr || path == nullptr) return 0;
    SaveDocumentAs(document, path, asCopy);
    return 1;
  });
}

int CPPTRedErezadController::SaveCopyAs(const wchar_t* path) { return SaveAs(path, true, 0); }

// Saves first and closes after, so an exception from the save leaves before the close and the
// document stays open.
int CPPTRedErezadController::SaveAndClose(const wchar_t* path, bool closeAfter, bool asCopy) {
  return Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    UNO::IUNOUIDocument* document = GetDocument(1);
    if (document == nullptr || path == nullptr) return 0;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::SaveAndClose Start");
    SaveDocumentAs(document, path, asCopy);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::SaveAndClose End");
    if (!closeAfter) return 1;
    // Copied now, since the document must not be used once it has been closed.
    const std::wstring key = document->GetKey() != nullptr ? document->GetKey() : L"";
    if (UNO::IUNODocuments* documents = state.application->GetDocuments()) {
      // Other documents need no mark: CloseDocument posts nothing for a key that is not the
      // current one.
      if (key == state.CurrentKey()) state.SetClosingByProgram(true);
      UNO::IUNODocument* closing = document;
      documents->CloseDocument(closing);
      state.SetClosingByProgram(false);
      state.ForgetClosed(key);
      state.SetCurrentKey(L"");
    }
    return 1;
  });
}

// An empty folder path marks a document that has no file yet; the answer is then empty, as it is
// with no document at all.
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
