/*
 * Connects the event bus to the frame through one static table, which the constructor subscribes
 * and the destructor unsubscribes. Arguments arrive as integers in the event record; where one is
 * a stream pointer, the stream is rewound and its fields are read in a fixed order. Placing a
 * floating window is posted to the frame instead of being done inside the event.
 */
#include "app/frame/routing/frame_event_handlers.h"

#include <memory>

#include "app/frame/attach_float_windows.h"
#include "app/frame/main_frame.h"
#include "app/frame/routing/document_opened.h"
#include "app/services/float_windows.h"
#include "app/services/routing_services.h"
#include "app/tools/local_player_url_builder.h"
#include "platform/mfc/document.h"
#include "app/shell/pavlet_app.h"
#include "cloud/current/current_chapter.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr UINT kShowUpdateWindow = 2026;
constexpr WPARAM kUpdateWindowRefresh = 1;
constexpr WPARAM kNewCommand = 8;
constexpr WPARAM kOpenCommand = 9;
constexpr int kWindowStateCode = 9;
constexpr int kAddSlideInsert = 1107;
constexpr int kVRInsert = 1111;
constexpr int kQuestionInserts[] = {1106, 1114, 1121};
constexpr int kBrowserContentUpdates[] = {1112, 1122};
constexpr int32_t kPlayerPageStreamSize = 256;

enum EOperation {
  kNewDone = 0,
  kOpenAsked = 1,
  kDocumentOpened = 3,
  kDocumentSaved = 4,
  kBackToFrame = 7,
  kFloatWindow = 8,
};

// Fixes the button's hover and pressed look and its enabled state, and repaints it.
void SetNavigationButton(CDUIButton* button, bool disabled) {
  if (button == nullptr) return;
  button->hover = false;
  button->pressed = false;
  button->disabled = disabled;
  button->Invalidate();
}

void SetCaptionText(CDUIButton* button, const std::wstring& text) {
  if (button == nullptr) return;
  button->SetText(text);
  button->Invalidate();
}

template <size_t N>
bool IsOneOf(const int (&codes)[N], int code) {
  for (int listed : codes) {
    if (listed == code) return true;
  }
  return false;
}

// Gives null when the application object is missing or of another class, so callers test the
// result before they use it.
CPavletApp* App() { return dynamic_cast<CPavletApp*>(AfxGetApp()); }

}  // namespace

const CFrameEventHandlers::SEntry CFrameEventHandlers::kTable[] = {
    {event_id::kChapterChanged, &CFrameEventHandlers::OnChapterChanged},
    {event_id::kUnusedFrame1002, &CFrameEventHandlers::OnRefreshUpdateWindow},
    {event_id::kPresentationOperation, &CFrameEventHandlers::OnPPTOperation},
    {event_id::kInsertCommandFinished, &CFrameEventHandlers::OnInsertDone},
    {event_id::kPhoneUserLoggedIn, &CFrameEventHandlers::OnLoginForAction},
};

CFrameEventHandlers::CFrameEventHandlers(CMainFrame& frame) : m_frame(frame) {
  for (const SEntry& entry : kTable) CEventBus::GetInstance()->Subscribe(entry.event, MakeEventDelegate(this, entry.handler));
}

CFrameEventHandlers::~CFrameEventHandlers() {
  for (const SEntry& entry : kTable) {
    // The delegate is rebuilt from the same object and handler as at subscription. One left behind
    // would let the bus call into a destroyed object.
    CEventBus::GetInstance()->Unsubscribe(entry.event, MakeEventDelegate(this, entry.handler));
  }
}

bool CFrameEventHandlers::OnChapterChanged(SEventRecord* record) {
  auto* stream = reinterpret_cast<CByteStream*>(record->first);
  if (stream == nullptr) return true;
  stream->position = 0;
  // This text is read only to move past it; the captions use the second one.
  stream->ReadWString();
  const std::wstring title = stream->ReadWString();
  SetCaptionText(m_frame.m_pBtnChapter, title);
  SetCaptionText(m_frame.m_pBtnPreparation, title);
  // Both flags start as 1, so the two buttons stay disabled if the call leaves them untouched.
  // With isFirst 1 and isLast 0, Previous is disabled and Next enabled.
  int isFirst = 1;
  int isLast = 1;
  GetChapterNavigationState(isFirst, isLast);
  SetNavigationButton(m_frame.m_pBtnPrevious, isFirst != 0);
  SetNavigationButton(m_frame.m_pBtnNext, isLast != 0);
  return true;
}

bool CFrameEventHandlers::OnRefreshUpdateWindow(SEventRecord*) {
  ::PostMessage(m_frame.GetSafeHwnd(), kShowUpdateWindow, kUpdateWindowRefresh, 0);
  return true;
}

// The first value picks the operation and decides what the second one means: an owned stream
// pointer for an opened or saved document, a plain number for a floating window. Unlisted
// operations do nothing.
bool CFrameEventHandlers::OnPPTOperation(SEventRecord* record) {
  switch (record->first) {
    case kNewDone:
      if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) manager->SetPackTipPending(true);
      m_frame.OnCommand(kNewCommand, 0);
      // A new presentation has no file yet, so the path of the previous one must not remain.
      if (CPavletApp* app = App()) app->SetOpenFilePath(L"");
      m_frame.EnableCaptionButtons(true, true);
      break;
    case kOpenAsked: m_frame.OnCommand(kOpenCommand, 0); break;
    case kDocumentOpened: {
      // Ownership is taken at once, so the stream is freed when the case ends;
      // OnHostDocumentOpened only borrows it.
      std::unique_ptr<CByteStream> opened(reinterpret_cast<CByteStream*>(record->second));
      if (opened) OnHostDocumentOpened(m_frame, *opened);
      break;
    }
    case kDocumentSaved: {
      std::unique_ptr<CByteStream> saved(reinterpret_cast<CByteStream*>(record->second));
      if (saved) DocumentSaved(*saved);
      break;
    }
    case kBackToFrame:
      BroadcastPostedEvent(event_id::kPresentationState, 0, 0, 0);
      ::SetForegroundWindow(m_frame.GetSafeHwnd());
      ::SetFocus(m_frame.GetSafeHwnd());
      break;
    case kFloatWindow:
      // A third value of 1 or 2 chooses the window to place. Any other value places none, but the
      // state below is still broadcast.
      if (record->third == 1) ::PostMessage(m_frame.GetSafeHwnd(), kPlaceExercisesWindowMessage, 0, 0);
      if (record->third == 2) ::PostMessage(m_frame.GetSafeHwnd(), kPlaceVRDistributeWindowMessage, 0, 0);
      BroadcastPostedEvent(event_id::kPresentationState, kWindowStateCode, record->second, 0);
      break;
    default: break;
  }
  return true;
}

// The leading integer selects the reader, and that reader carries on from the position just after
// it. Code 1114 goes to QuestionInserted and 1122 to BrowserContentUpdated; an unlisted code only
// frees the stream.
bool CFrameEventHandlers::OnInsertDone(SEventRecord* record) {
  std::unique_ptr<CByteStream> result(reinterpret_cast<CByteStream*>(record->first));
  if (!result) return true;
  result->position = 0;
  const int code = result->ReadInt();
  if (code == kAddSlideInsert) {
    if (AddSlideFloatWindowSlot::Get().GetHWND() != nullptr) {
      ::PostMessage(m_frame.GetSafeHwnd(), kPlaceAddSlideWindowMessage, 0, 0);
    }
  } else if (IsOneOf(kQuestionInserts, code)) {
    QuestionInserted(*result);
  } else if (code == kVRInsert) {
    VRInserted(*result);
  } else if (IsOneOf(kBrowserContentUpdates, code)) {
    BrowserContentUpdated(*result);
  }
  return true;
}

bool CFrameEventHandlers::OnLoginForAction(SEventRecord* record) {
  // Held as a raw pointer because the publisher keeps the stream; wrapping it in a unique_ptr
  // would free it twice.
  auto* login = reinterpret_cast<CByteStream*>(record->first);
  if (login == nullptr) return true;
  login->position = 0;
  GroupExplorerSlot::Get().ShowLoginForAction(*login);
  return true;
}

// The program's open path follows each save, whereas the document's own path and the sync depend
// on the flag stored after the path.
void CFrameEventHandlers::DocumentSaved(CByteStream& saved) {
  saved.position = 0;
  const std::wstring path = saved.ReadWString();
  const int syncSlideImages = saved.ReadInt();
  if (CPavletApp* app = App()) app->SetOpenFilePath(path);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMainFrame::OnPPTOperation - SAVE_FILE, bSyncSlideImages:%d",
           syncSlideImages);
  if (syncSlideImages == 0) return;
  if (!path.empty()) {
    // FALSE keeps the path out of the recent-file list. An empty path skips this step, but the
    // sync is still requested.
    if (CDocument* document = m_frame.GetActiveDocument()) document->SetPathName(path.c_str(), FALSE);
  }
  PPTInfoSenderSlot::Get().RequestSync();
}

void CFrameEventHandlers::BrowserContentUpdated(CByteStream& result) {
  // Skips an integer so that the next read starts at the resource text.
  result.ReadInt();
  const std::wstring resource = result.ReadWString();
  ICoursePlay& coursePlay = CoursePlaySlot::Get();
  CByteStream page(kPlayerPageStreamSize);
  page.WriteInt(coursePlay.CurrentPlayerValue());
  page.WriteWString(coursePlay.CurrentPlayerText());
  page.WriteWString(CLocalPlayerUrlBuilder::GetInstance()->GetMainXmlDir(resource));
  // Sent, so every subscriber has read it before it goes.
  BroadcastStreamEvent(&page, event_id::kInsertFinishedStream);
}

// A negative count only hides the VR window. Zero also hides the exercises window, and so does a
// positive count with the first flag set and the second clear. Count 2 with flags 1 and 0
// therefore hides the editor, while 2 with 1 and 1 shows it.
void CFrameEventHandlers::QuestionInserted(CByteStream& result) {
  const int count = result.ReadInt();
  const std::wstring text = result.ReadWString();
  const bool first = result.ReadInt() != 0;
  const bool second = result.ReadInt() != 0;
  HideVRDistributeWindow();
  if (count < 0) return;
  if (count == 0 || (first && !second)) {
    HideExercisesEditWindow();
    return;
  }
  ShowExercisesEditWindow(&m_frame, text, L"");
}

// The counterpart of QuestionInserted: the exercises window goes in each case, a positive count
// shows the classroom windows, and zero or less hides the VR window.
void CFrameEventHandlers::VRInserted(CByteStream& result) {
  const int count = result.ReadInt();
  const std::wstring text = result.ReadWString();
  const int flag = result.ReadInt();
  HideExercisesEditWindow();
  if (count > 0) {
    ShowClassroomPlayWindows(text, &m_frame, flag);
  } else {
    HideVRDistributeWindow();
  }
}
