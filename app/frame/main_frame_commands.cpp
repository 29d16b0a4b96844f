// The frame's WM_COMMAND identifiers: the host's slide-show events (begun,
// slide shown, ended), the pager's thumbnail switches, the closed document
// and the pending open. Every other identifier goes on to the UI-command
// dispatcher as message 2027.
#include <memory>

#include "app/controls/message_box.h"
#include "app/frame/main_frame.h"
#include "app/services/document_stamp.h"
#include "app/services/frame_services.h"
#include "app/services/show_services.h"
#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "app/tools/video_player_helper.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/events/posted_payload.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "platform/dui/language.h"
#include "platform/win/window.h"

namespace {

constexpr WPARAM kPlayStarted = 0x90001;
constexpr WPARAM kPlayStopped = 0x90002;
constexpr WPARAM kSlideChanged = 0x90003;
constexpr WPARAM kPagerStripOn = 0x90004;
constexpr WPARAM kPagerStripOff = 0x90005;
constexpr WPARAM kAddSlideWindowDone = 0x90007;
constexpr WPARAM kDocumentClosed = 0x100001;
constexpr WPARAM kOfficeDied = 0x100002;
constexpr WPARAM kOpenPending = 0x110001;
constexpr UINT kUiCommandMessage = 2027;
constexpr int kPlayStartedState = 6;
constexpr int kPlayStoppedState = 8;
constexpr int32_t kPlayStartedStatistics = 1201;
constexpr int32_t kPlayStoppedStatistics = 1202;
constexpr int kVideoShowValue = 5;
constexpr int kLegacyThumbnailOfficeVersion = 2;
constexpr int kOfficeDiedNotice = 136040;
constexpr int kNoticeTitle = 121005;
constexpr int kOkButton = 127015;
constexpr int kOneButtonBox = 2;

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

CPPTControllerManager* Manager() { return CPPTControllerManager::GetInstance(); }

void BringSlideShowForward() {
  HWND show = g_hSlideShowWnd.load();
  if (show != nullptr && ::IsWindow(show)) ::SetForegroundWindow(show);
}

void SetPagerStrip(bool on, LPARAM pageCount) {
  if (!ScreenInstrumentUISlot::Get().Exists()) return;
  IScreenPaggerUI& pager = ScreenPaggerUISlot::Get();
  pager.SetThumbnailStrip(on);
  pager.SetPageCount(static_cast<int>(pageCount));
  pager.RebuildThumbnails();
}

void CloseSharedMessageBox() {
  CMessageBoxUI* box = CMessageBoxUI::GetInstance();
  HWND window = box->GetHWND();
  if (window != nullptr && ::IsWindow(window) && ::IsWindowVisible(window)) box->Close(0);
}

}  // namespace

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case kSlideChanged:
      OnSlideChanged(lParam);
      return TRUE;  // the show keeps the focus it has
    case kPlayStarted:
      OnPlayStarted(lParam);
      break;
    case kPlayStopped:
      OnPlayStopped();
      break;
    case kPagerStripOn:
    case kPagerStripOff:
      SetPagerStrip(wParam == kPagerStripOn, lParam);
      break;
    case kAddSlideWindowDone:
      GetPPTNeighbours()->SetActiveViewFlag(false);
      break;
    case kDocumentClosed:
      OnDocumentClosed();
      break;
    case kOfficeDied:
      OnOfficeDied();
      break;
    case kOpenPending:
      OpenPendingDocument();
      break;
    default:
      PostMessage(kUiCommandMessage, wParam, lParam);
      break;
  }
  BringSlideShowForward();
  return TRUE;
}

void CMainFrame::OnPlayStarted(LPARAM lParam) {
  m_hPlayerWnd = nullptr;
  CPPTControllerManager* manager = Manager();
  if (manager && GetAppSettings()->IsModuleVisible(kClassroomPlayModule)) manager->ReportShowGeometryByThread();
  m_showPlacement.Keep(m_hWnd);
  ScreenInstrumentUISlot::Get().ShowInstrument(lParam);
  ImageCtrlDialogManagerSlot::Get().CloseAll();
  MobileControlStateSlot::Get().ResetToolStates();
  BroadcastPostedEvent(event_id::kPresentationState, kPlayStartedState, 0, 0);
  CStatistics::GetInstance()->ReportEvent(kPlayStartedStatistics);
  Log(L"CMainFrame::OnCommand, COMMAND_ID_PLAY");
  LuaManagerSlot::Get().CallLuaEvent("lua_PlayPPT", "");
}

void CMainFrame::OnPlayStopped() {
  BroadcastPostedEvent(event_id::kPresentationState, kPlayStoppedState, 0, 0);
  // Before the bar goes: it would bring a minimised frame back only to its normal place.
  m_showPlacement.Restore(m_hWnd);
  ScreenInstrumentUISlot::Get().CloseInstrument();
  NewWordActivateUISlot::Get().NotifyPageChange();
  NewWordActivateUISlot::Get().Refresh();
  NewWebQuestionUISlot::Get().Refresh();
  NewOcxQuestionUISlot::Get().Refresh();
  CVideoPlayerHelper().Close();
  Close3DAmination();
  CloseBeakron();
  ClosePanomira();
  if (m_hPlayerWnd) ::PostMessage(m_hPlayerWnd, WM_CLOSE, 0, 0);
  PanovueClientSlot::Get().Close();
  MobileControlStateSlot::Get().SetControlClosed();
  ImageCtrlDialogManagerSlot::Get().CloseAll();
  KyrPlayerSlot::Get().Stop();
  MobileControlStateSlot::Get().ClearShowFlags();
  if (GetOfficeVersionType() <= kLegacyThumbnailOfficeVersion) NudgeThumbnailsPane();
  IPPTInfoSender& sender = PPTInfoSenderSlot::Get();
  CPPTControllerManager* manager = Manager();
  if (manager && sender.PlayPendingAndStateKnown()) manager->CheckPresentationStateByThread();
  CloseSharedMessageBox();
  sender.ClearPlayFlags();
  // The phone's pictures were placed on the show's slides; their rectangles end with it.
  GetSlideActionStore()->Reset();
  CStatistics::GetInstance()->ReportEvent(kPlayStoppedStatistics);
  TimerUISlot::Get().Hide();
  LuaManagerSlot::Get().CallLuaEvent("lua_OverPlayPPT", "");
  LuaManagerSlot::Get().SendLineCommand(std::string());
}

void CMainFrame::OnSlideChanged(LPARAM lParam) {
  std::unique_ptr<CByteStream> stream = TakePostedPayload<CByteStream>(GetSafeHwnd(), lParam);
  try {
    CPPTControllerManager* manager = Manager();
    if (manager) manager->ResumeFlashByThread();
    SSlideChange change;
    if (stream) change = ReadSlideChange(*stream);
    stream.reset();
    IPPTInfoSender& sender = PPTInfoSenderSlot::Get();
    if (sender.PhonesFollowShow()) {
      if (manager) manager->ObtainVideoListByThread();
      if (manager) manager->GetShownSlideNotesByThread();
      sender.SendPlayStateToAllUsers(change.slide);
    }
    if (ScreenInstrumentUISlot::Get().Exists()) ScreenPaggerUISlot::Get().SelectPage(change.slide, change.notLast == 0);
    KyrPlayerSlot::Get().OnPageChanged(change.slide);
    NewWordActivateUISlot::Get().NotifyPageChange();
    Close3DAmination();
    CloseBeakron();
    ClosePanomira();
    ClosePlayerWindow();
    NewOcxQuestionUISlot::Get().CreateOnMonitor();
    NewWebQuestionUISlot::Get().HideWindow();
    NewOcxQuestionUISlot::Get().ResetPage();
    CVideoPlayerHelper().Close();
    if (change.records.empty()) PanovueClientSlot::Get().HidePlayer();
    for (size_t i = 0; i < change.records.size(); ++i) PlayOverlay(change.records[i], static_cast<int>(i));
    LuaManagerSlot::Get().CallLuaEvent("lua_PlayChangePage", std::to_string(change.slide));
  } catch (...) {
    Log(L"CMainFrame::OnCommand  COMMAND_ID_NEXT catch error");
  }
}

void CMainFrame::PlayOverlay(const SOverlayRecord& record, int index) {
  const SOverlayTag found = FindOverlayTag(record.text);
  switch (found.tag) {
    case EOverlayTag::Vr:
      PlayVrTag(found.payload);
      break;
    case EOverlayTag::VrCourse:
      PlayVrCourseTag(found.payload);
      break;
    case EOverlayTag::Lab:
      PlayLabTag(found.payload);
      break;
    case EOverlayTag::Question:
      NewOcxQuestionUISlot::Get().CreateOnMonitor();
      NewOcxQuestionUISlot::Get().ShowQuestion(found.payload, record.x, record.y, record.w, record.h);
      NewWebQuestionUISlot::Get().HideBrowserView();
      break;
    case EOverlayTag::Video: {
      // The record is in show-window coordinates: both edges move with the window.
      RECT show{};
      if (HWND window = g_hSlideShowWnd.load()) ::GetWindowRect(window, &show);
      PanovueClientSlot::Get().HidePlayer();
      CVideoPlayerHelper().Create(index, show.left + record.x, show.top + record.y, show.left + record.x + record.w,
                                  show.top + record.y + record.h, kVideoShowValue, found.payload);
      break;
    }
    case EOverlayTag::None:
      break;
  }
}

void CMainFrame::OnDocumentClosed() {
  RenewDocumentStamp();
  CPavletApp::GetInstance()->SetOpenFilePath(std::wstring());
  GetPPTNeighbours()->EnableCaptionButtons(true);
  GetPPTNeighbours()->HideExercisesEditWindow();
  GetPPTNeighbours()->HideVRDistributeWindow();
  PPTPackageSlot::Get().SetPackPath(std::wstring());
}

void CMainFrame::OnOfficeDied() {
  const std::wstring path = CPavletApp::GetInstance()->GetOpenFilePath();
  Log(L"CMainFrame::OnOfficeDied");
  OnDocumentClosed();
  // The open goes to the control worker, which starts a fresh office for it,
  // while the notice waits for the teacher.
  if (!path.empty()) OpenDoc(path, 0);
  ShowMessageBox(m_hWnd, Text(kOfficeDiedNotice).c_str(), Text(kNoticeTitle).c_str(), Text(kOkButton).c_str(),
                 kOneButtonBox, 1, true);
}
