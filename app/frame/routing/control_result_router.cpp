#include "app/frame/routing/control_result_router.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/browser/cef_update.h"
#include "app/frame/main_frame.h"
#include "app/frame/routing/frame_routines.h"
#include "app/frame/routing/frame_toast.h"
#include "app/controls/message_box.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "app/settings/app_settings.h"
#include "app/tools/video_player_helper.h"
#include "platform/dui/language.h"
#include "app/shell/pavlet_app.h"
#include "platform/mfc/document.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/wide_format.h"
#include "platform/win/clock.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int kLastCode = 54;
constexpr int kShowEndedText = 123004;
constexpr int kOpenRefusedText = 123900;
constexpr int kNoticeTitle = 121005;
constexpr int kOkButton = 121006;
constexpr int kWarningIcon = 2;
constexpr int kNewDocumentState = 1;
constexpr int kClosedState = 2;
constexpr int kOpenedOperation = 7;
constexpr UINT kPackTipMessage = 10029;
constexpr ULONG_PTR kOpenDocumentCode = 1001;
constexpr int kVRSceneBits = 0x0D;
constexpr int kVRCourseBit = 0x80;
constexpr int kWebContentBit = 0x40;
constexpr int kPastTheLastSlide = 5;
constexpr UINT kFirstButton = 50;
constexpr UINT kSecondButton = 51;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

void Log(const wchar_t* format, int value = 0) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, value); }

}  // namespace

CControlResultRouter::CControlResultRouter(CMainFrame& frame) : m_frame(frame), m_saveThenAct(frame) {
  CEventBus::GetInstance()->Subscribe(event_id::kControlCommandFinished,
                                      MakeEventDelegate(this, &CControlResultRouter::OnEventPPTControl));
}

CControlResultRouter::~CControlResultRouter() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kControlCommandFinished,
                                        MakeEventDelegate(this, &CControlResultRouter::OnEventPPTControl));
}

bool CControlResultRouter::OnEventPPTControl(SEventRecord* record) {
  std::unique_ptr<CByteStream> result(reinterpret_cast<CByteStream*>(record->first));
  if (!result) return true;
  const int code = result->ReadInt();
  Log(L"OnEventPPTControl: %d", code);
  if (code < 0 || code > kLastCode) return true;
  switch (code) {
    case 0:
    case 54: NewDocument(code, *result); break;
    case 3:
    case 53: Opened(code, *result); break;
    case 4: m_saveThenAct.OnSaveAndCloseAnswer(*result); break;
    case 7: Closed(*result); break;
    case 9: m_frame.FinalClose(); break;
    case 14: m_saveThenAct.OnSaveAnswer(*result); break;
    case 17: NextSlideDone(*result); break;
    case 21:
      if (result->ReadInt() != 0) ShowFrameToast(kShowEndedText, 2000);
      break;
    case 31: VideoList(*result, false); break;
    case 32: CloudUserControlResultSlot::Get().ReadControlResult(*result); break;
    case 34:
      if (ScreenInstrumentUISlot::Get().Exists()) ScreenInstrumentUISlot::Get().OnPageResult(*result);
      break;
    case 37: ShowEndedOutside(); break;
    case 44: {
      const int number = result->ReadInt();
      PPTInfoSenderSlot::Get().SetPageText(number, result->ReadWString());
      break;
    }
    case 45: VideoList(*result, true); break;
    case 38: ForwardOpen(*result); break;
    case 49: PluginScan(*result); break;
    case 50: FloatingWindows(*result); break;
    default: break;
  }
  return true;
}

void CControlResultRouter::NewDocument(int code, CByteStream& result) {
  const int ok = result.ReadInt();
  const std::wstring name = result.ReadWString();
  CDocument* document = m_frame.GetActiveDocument();
  if (ok != 0 && code == 0 && document != nullptr) document->SetTitle(name.c_str());
  IFrameRoutines& routines = FrameRoutinesSlot::Get();
  routines.RequestAddSlideWindow();
  routines.HideStartupWindow();
  routines.SetActiveViewFlag(false);
  routines.EnableCaptionButtons();
  BroadcastPostedEvent(event_id::kPresentationState, kNewDocumentState, 0, 0);
  if (m_frame.m_bFirstNewDocument) {
    m_frame.m_bFirstNewDocument = 0;
    routines.SetActiveViewFlag(false);
  } else if (m_frame.m_bShadeForSwitch) {
    routines.CloseShadeWindow();
    m_frame.m_bShadeForSwitch = 0;
  }
}

void CControlResultRouter::Opened(int code, CByteStream& result) {
  IFrameRoutines& routines = FrameRoutinesSlot::Get();
  m_frame.m_bPackTipArmed = true;
  routines.EnableCaptionButtons();
  Log(L"OnEventPPTControl::PPTC_OPEN ShadeWindowHide");
  m_frame.m_bOpenPending = 0;
  m_frame.m_dwOpenTick = GetTickCount();
  const int ok = result.ReadInt();
  result.ReadInt();
  const std::wstring path = result.ReadWString();
  const int problem = result.ReadInt();
  if (ok != 0 && code == 3) {
    if (auto* app = dynamic_cast<CPavletApp*>(AfxGetApp())) app->SetOpenFilePath(path);
    BroadcastPostedEvent(event_id::kPresentationOperation, kOpenedOperation, 0, 0);
  }
  routines.CloseShadeWindow();
  if (ok == 0) RefusedOpen(path, problem);
  routines.SetActiveViewFlag(false);
  routines.RequestAddSlideWindow();
  routines.HideStartupWindow();
  if (m_frame.m_bSyncCourseWaiting) {
    m_frame.m_bSyncCourseWaiting = 0;
    GetPPTNeighbours()->WakeLuaWaiter(L"lua_StartSyncCourse");
  }
}

// The presentation that was open stays, and so does its name in the frame,
// which the open had already set to the refused file's; the teacher is told
// which file could not be opened and why.
void CControlResultRouter::RefusedOpen(const std::wstring& path, int problem) {
  auto* app = dynamic_cast<CPavletApp*>(AfxGetApp());
  CDocument* document = m_frame.GetActiveDocument();
  if (app != nullptr && document != nullptr && !app->GetOpenFilePath().empty()) {
    document->SetPathName(app->GetOpenFilePath().c_str(), TRUE);
  }
  const std::wstring name = FromFsPath(ToFsPath(path).filename());
  const std::wstring text = FormatWide(Text(kOpenRefusedText).c_str(), name.c_str(), Text(problem).c_str());
  ShowMessageBox(m_frame.GetSafeHwnd(), text.c_str(), Text(kNoticeTitle).c_str(), Text(kOkButton).c_str(),
                 kWarningIcon, 1, true);
}

void CControlResultRouter::Closed(CByteStream& result) {
  result.ReadInt();
  result.ReadInt();
  if (result.ReadInt() == 0) BroadcastPostedEvent(event_id::kPresentationState, kClosedState, 0, 0);
}

// The host asks for a document open the way a second copy of the program does.
void CControlResultRouter::ForwardOpen(CByteStream& result) {
  std::u16string path = WideToUtf16(result.ReadWString());
  COPYDATASTRUCT copy;
  copy.dwData = kOpenDocumentCode;
  copy.cbData = static_cast<DWORD>((path.size() + 1) * sizeof(char16_t));
  copy.lpData = path.data();
  ::SendMessage(m_frame.GetSafeHwnd(), WM_COPYDATA, reinterpret_cast<WPARAM>(m_frame.GetSafeHwnd()),
                reinterpret_cast<LPARAM>(&copy));
}

void CControlResultRouter::PluginScan(CByteStream& result) {
  const int bits = result.ReadInt();
  if (bits & kVRSceneBits) m_frame.CheckPanovueModule();
  if (bits & kVRCourseBit) m_frame.CheckPanolessoModule();
  if (bits & kWebContentBit) CefUpdate::GetInstance()->IsCefReady();
  const std::wstring notPackTip = GetAppSettings()->ReadString(L"Option", L"notPackTip", L"");
  if ((notPackTip.empty() || notPackTip == L"false") && bits > 0 && m_frame.m_bPackTipArmed) {
    ::PostMessage(m_frame.GetSafeHwnd(), kPackTipMessage, 0, 0);
    if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) manager->SetPackTipPending(false);
    m_frame.m_bPackTipArmed = false;
  }
}

void CControlResultRouter::FloatingWindows(CByteStream& result) {
  const int kind = result.ReadInt();
  const int number = result.ReadInt();
  const int flag = result.ReadInt();
  const std::wstring text = result.ReadWString();
  const std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
  if (kind == 4) {
    neighbours->ShowClassroomPlayWindows(text, number);
  } else if (kind == 1) {
    neighbours->ShowExercisesEditWindow(text, flag != 0, L"");
  } else {
    neighbours->HideVRDistributeWindow();
    neighbours->HideExercisesEditWindow();
  }
}

// The show ran past its last slide: what it showed over the slides goes.
void CControlResultRouter::NextSlideDone(CByteStream& result) {
  result.ReadInt();
  if (result.ReadInt() != kPastTheLastSlide) return;
  NewOcxQuestionSlot::Get().RecreateOnShowMonitor();
  NewWebQuestionSlot::Get().HideWindow();
  CVideoPlayerHelper().Close();
  PanovueClientSlot::Get().HidePlayer();
  if (m_frame.m_hPlayerWnd) ::SendMessage(m_frame.m_hPlayerWnd, WM_CLOSE, 0, 0);
  m_frame.m_hPlayerWnd = nullptr;
}

// A count and that many floats; a count past the stream's end reads only what the stream holds.
void CControlResultRouter::VideoList(CByteStream& result, bool changed) {
  const int count = result.ReadInt();
  const int available = (result.size - result.position) / static_cast<int>(sizeof(float));
  std::vector<float> videos;
  for (int i = 0; i < std::min(count, available); ++i) videos.push_back(result.ReadFloat());
  if (!changed) {
    PPTInfoSenderSlot::Get().SetVideoList(videos);
  } else if (count != 0) {
    PPTInfoSenderSlot::Get().UpdateVideoList(videos);
  }
}

// The show ended outside the program: save and close in place, or tell the phone the slides again.
void CControlResultRouter::ShowEndedOutside() {
  const UINT answer = ShowMessageBox(nullptr, Text(136026).c_str(), Text(121005).c_str(), Text(127008).c_str(), 2,
                                     2, false);
  if (answer == kFirstButton) PresentationControlSlot::Get().SaveAndClose(L"", 0, 0, 0, 37);
  if (answer == kSecondButton) PPTInfoSenderSlot::Get().RequestSync();
}
