#include "app/frame/routing/copy_data_router.h"

#include <filesystem>
#include <system_error>

#include "account/client/zv_cloud_user.h"
#include "app/browser/zv_cef_lib.h"
#include "app/controls/message_box.h"
#include "app/frame/main_frame.h"
#include "app/frame/routing/copy_data_payload.h"
#include "app/frame/routing/cubeshow_message.h"
#include "app/frame/routing/frame_routines.h"
#include "app/frame/routing/frame_toast.h"
#include "app/frame/routing/home_file_handler.h"
#include "app/frame/routing/presentation_control.h"
#include "app/frame/routing/slide_object_link.h"
#include "app/services/host_mode_word.h"
#include "app/services/routing_services.h"
#include "app/settings/app_settings.h"
#include "app/settings/module_visibility.h"
#include "app/tools/sonmesh_helper.h"
#include "cloud/statistics/statistics.h"
#include "core/files/file_dialog.h"
#include "core/log/log.h"
#include "core/sibling/window_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"
#include "core/thread/short_threads.h"
#include "platform/win/clock.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_neighbours.h"

namespace {

constexpr DWORD kJsonLimit = 1048576;
constexpr DWORD kLuaLimit = 4096;
constexpr DWORD kCubeshowLimit = 1025;  // at most 1024 bytes
constexpr DWORD kOpenSpacingMs = 3000;
constexpr int kOpenTooSoonText = 123036;
constexpr int kOpenBusyText = 123033;
constexpr int kLoginFirstText = 123006;
constexpr UINT kUICommandMessage = 2027;
constexpr WPARAM kOpenPendingCommand = 0x110001;
constexpr WPARAM kExitShowAction = 211;
constexpr WPARAM kCopyDataAction = 213;
constexpr int32_t kOpenStatisticsEvent = 1003;
constexpr int kOfficeRelayMode = 2;
constexpr const char* kEventTag = "exam";
constexpr const wchar_t* kProgramExecutable = L"Orvashow";

bool IsLoggedIn() { return GetCloudUserService()->UserId() != 0; }

// The sender's window belongs to the audio program this program started.
bool FromOwnAudioProgram(HWND sender) {
  DWORD process = 0;
  if (sender == nullptr || ::GetWindowThreadProcessId(sender, &process) == 0) return false;
  return CSonmeshHelper::GetInstance()->IsStartedProcess(process);
}

// The sender's window belongs to a copy of this program: its executable is the program folder's own.
bool FromThisProgram(HWND sender) {
  DWORD process = 0;
  if (sender == nullptr || ::GetWindowThreadProcessId(sender, &process) == 0) return false;
  std::error_code error;
  const std::filesystem::path executable =
      std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", error);
  if (error) return false;
  return std::filesystem::equivalent(executable, ToFsPath(ProgramPath(kProgramExecutable)), error) && !error;
}

// True, and logged, when the record does not come from the program it must come from.
bool RefusedUnlessFrom(bool fromThatProgram, const SCopyDataCall& call) {
  if (fromThatProgram) return false;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnCopyData: %d refused from a window of another program",
           static_cast<int>(call.code));
  return true;
}

// True, and logged, when the record comes from a window of another program than our audio program.
bool RefusedFromAnotherProgram(const SCopyDataCall& call) {
  return RefusedUnlessFrom(FromOwnAudioProgram(call.sender), call);
}

bool IsMessageBoxVisible() {
  const HWND box = CMessageBoxUI::GetInstance()->GetHWND();
  return box != nullptr && ::IsWindowVisible(box);
}

}  // namespace

const CCopyDataRouter::SRoute CCopyDataRouter::kRoutes[] = {
    {5, EPayload::None, 0, &CCopyDataRouter::NextSlide},
    {6, EPayload::None, 0, &CCopyDataRouter::PrevSlide},
    {7, EPayload::None, 0, &CCopyDataRouter::ExitSlideShow},
    {8, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::JsonEvent},
    {9, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::JsonEvent},
    {10, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::JsonEvent},
    {11, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::JsonEvent},
    {12, EPayload::None, 0, &CCopyDataRouter::ClassroomNextSlide},
    {13, EPayload::None, 0, &CCopyDataRouter::ClassroomPrevSlide},
    {14, EPayload::None, 0, &CCopyDataRouter::RefocusBrowserWindows},
    {15, EPayload::None, 0, &CCopyDataRouter::ReattachApplication},
    {800, EPayload::None, 0, &CCopyDataRouter::OfficeShowEvent},
    {801, EPayload::None, 0, &CCopyDataRouter::OfficeShowEvent},
    {802, EPayload::None, 0, &CCopyDataRouter::OfficeShowEvent},
    {803, EPayload::None, 0, &CCopyDataRouter::OfficeShowEvent},
    {804, EPayload::None, 0, &CCopyDataRouter::OfficeShowEvent},
    {1001, EPayload::Wide, 0, &CCopyDataRouter::OpenDocument},
    {1002, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::LocalQuestion},
    {1003, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::LocalQuestion},
    {1004, EPayload::Wide, 0, &CCopyDataRouter::OpenLink},
    {1009, EPayload::Wide, 0, &CCopyDataRouter::ExplorerUpload},
    {1017, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::JsonEvent},
    {1020, EPayload::Wide, 0, &CCopyDataRouter::SlideObjectLink},
    {1021, EPayload::None, 0, &CCopyDataRouter::InsertAction},
    {1022, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::JsonEvent},
    {1023, EPayload::None, 0, &CCopyDataRouter::BrowserReady},
    {1024, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::LocalQuestionMessage},
    {2000, EPayload::Narrow, kCubeshowLimit, &CCopyDataRouter::CubeshowMessage},
    {2010, EPayload::Wide, 0, &CCopyDataRouter::CubeshowOnFolder},
    {40001, EPayload::Narrow, kLuaLimit, &CCopyDataRouter::LuaCopyData},
    {40002, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::AudioProgramEvent},
    {40003, EPayload::Narrow, kLuaLimit, &CCopyDataRouter::LuaCopyDataCommand},
    {40004, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::AudioProgramEvent},
    {40200, EPayload::Narrow, kJsonLimit, &CCopyDataRouter::JsonEvent},
};

LRESULT CCopyDataRouter::Route(HWND sender, const COPYDATASTRUCT& data) {
  for (const SRoute& route : kRoutes) {
    if (route.code != data.dwData) continue;
    const bool needsText = route.payload != EPayload::None;
    if (needsText && data.lpData == nullptr) return 1;
    if (route.limit != 0 && data.cbData >= route.limit) return 1;
    SCopyDataCall call;
    call.sender = sender;
    call.code = data.dwData;
    call.size = data.cbData;
    if (route.payload == EPayload::Wide) call.wide = ReadCopyDataWideText(data);
    if (route.payload == EPayload::Narrow) call.narrow = ReadCopyDataNarrowText(data);
    return (this->*route.handle)(call);
  }
  return 1;
}

LRESULT CCopyDataRouter::NextSlide(const SCopyDataCall&) {
  PresentationControlSlot::Get().NextSlide();
  PresentationControlSlot::Get().FocusSlideShowWindow();
  return 1;
}

LRESULT CCopyDataRouter::PrevSlide(const SCopyDataCall&) {
  PresentationControlSlot::Get().PrevSlide();
  PresentationControlSlot::Get().FocusSlideShowWindow();
  return 1;
}

LRESULT CCopyDataRouter::ExitSlideShow(const SCopyDataCall&) {
  if (PresentationControlSlot::Get().IsSlideShowWindowValid()) PostUICommand(kExitShowAction);
  return 1;
}

LRESULT CCopyDataRouter::JsonEvent(const SCopyDataCall& call) {
  m_frame.OnExamEvent(static_cast<int>(call.code), call.narrow, kEventTag);
  return 1;
}

// Line events can show toasts, start a save with upload and end the audio
// program, so only the audio program this program started may send them.
LRESULT CCopyDataRouter::AudioProgramEvent(const SCopyDataCall& call) {
  return RefusedFromAnotherProgram(call) ? 1 : JsonEvent(call);
}

LRESULT CCopyDataRouter::ClassroomNextSlide(const SCopyDataCall& call) {
  return GetAppSettings()->IsModuleVisible(kClassroomPlayModule) ? 1 : NextSlide(call);
}

LRESULT CCopyDataRouter::ClassroomPrevSlide(const SCopyDataCall& call) {
  return GetAppSettings()->IsModuleVisible(kClassroomPlayModule) ? 1 : PrevSlide(call);
}

// A short thread that only touches other programs' windows; nothing waits for it.
LRESULT CCopyDataRouter::RefocusBrowserWindows(const SCopyDataCall&) {
  orva::CShortThreads::GetInstance()->Start([] { RefocusBrowserWindowsThread(nullptr); });
  return 1;
}

LRESULT CCopyDataRouter::ReattachApplication(const SCopyDataCall&) {
  PresentationControlSlot::Get().ReattachApplication();
  return 1;
}

LRESULT CCopyDataRouter::OfficeShowEvent(const SCopyDataCall& call) {
  if (HostMode() != kOfficeRelayMode) return 1;
  IPresentationControl& control = PresentationControlSlot::Get();
  if (call.code == 800) control.OfficeShowStarted();
  if (call.code == 801) control.OfficeShowEnded();
  if (call.code == 802) control.OfficeSlideSelected(static_cast<int>(call.size));
  return 1;
}

bool CCopyDataRouter::OpenRequestRefused() {
  return IsMessageBoxVisible() || FileDialogShowing != 0 || !GetPPTNeighbours()->IsMainFramePopupActive() ||
         m_frame.m_bPackBusy != 0;
}

// The pending path changes only for a request that is taken: a refused one
// must not redirect the open that an earlier request is still waiting for.
LRESULT CCopyDataRouter::OpenDocument(const SCopyDataCall& call) {
  const HWND frame = m_frame.GetSafeHwnd();
  ::SetForegroundWindow(frame);
  ::SetFocus(frame);
  const DWORD now = GetTickCount();
  if (now - m_frame.m_dwOpenTick < kOpenSpacingMs) {
    ShowFrameToast(kOpenTooSoonText, 2000);
    return 0;
  }
  if (m_frame.GetActiveDocument() == nullptr) return 1;
  if (OpenRequestRefused()) {
    ShowFrameToast(kOpenBusyText, 3000);
    return 1;
  }
  if (m_frame.m_bOpenPending) return 0;
  m_frame.m_strPendingOpenPath = call.wide;
  m_frame.m_bOpenPending = 1;
  m_frame.m_dwOpenTick = now;
  IPresentationControl& control = PresentationControlSlot::Get();
  if (control.IsHostReady()) {
    control.SavePPT(0, 8);
  } else {
    ::PostMessage(frame, WM_COMMAND, kOpenPendingCommand, 0);
  }
  CStatistics::GetInstance()->ReportEvent(kOpenStatisticsEvent);
  return 1;
}

LRESULT CCopyDataRouter::LocalQuestion(const SCopyDataCall& call) {
  LocalQuestionManagerSlot::Get().OnCopyData(static_cast<int>(call.code), call.narrow);
  return 1;
}

LRESULT CCopyDataRouter::LocalQuestionMessage(const SCopyDataCall& call) {
  LocalQuestionManagerSlot::Get().HandleQuestionMessage(call.narrow);
  return 1;
}

LRESULT CCopyDataRouter::OpenLink(const SCopyDataCall& call) {
  const wchar_t* link = call.wide.c_str();
  if (!FindNoCase(link, L"pavlet:")) return 1;
  IProgressLoading& loading = ProgressLoadingSlot::Get();
  if (FindNoCase(link, L"frm=Orvane")) {
    if (!IsLoggedIn()) {
      GroupExplorerSlot::Get().ShowLoginLayout();
      ShowFrameToast(kLoginFirstText, 2000);
      return 1;
    }
    loading.ShowInFront();
    loading.OpenOrvaneLink(call.wide);
  } else if (FindNoCase(link, L"frm=Pedagon")) {
    loading.OpenPedagonLink(call.wide);
  } else {
    loading.ShowInFront();
    loading.OpenClassLink(call.wide);
  }
  return 1;
}

// The list ends with a bar after each name; a text without one holds no whole name. Only a second
// copy of this program forwards the file manager's list: from any other program it would upload unasked.
LRESULT CCopyDataRouter::ExplorerUpload(const SCopyDataCall& call) {
  if (RefusedUnlessFrom(FromThisProgram(call.sender), call)) return 1;
  const size_t bar = call.wide.rfind(L'|');
  UploadOperateFilesSlot::Get().SetSelectedFiles(bar == std::wstring::npos ? std::wstring()
                                                                           : call.wide.substr(0, bar + 1),
                                                 1);
  return 1;
}

LRESULT CCopyDataRouter::SlideObjectLink(const SCopyDataCall& call) {
  const auto fields = ParseSlideObjectLink(call.wide);
  if (!fields) return 1;
  const auto kind = fields->find(L"LinkType");
  const std::wstring type = kind == fields->end() ? std::wstring() : kind->second;
  if (type == L"PICTURE") {
    if (const auto picture = ReadPictureLink(*fields)) {
      PresentationControlSlot::Get().SetSlideBackground(picture->picture, picture->slideId, picture->shapeId,
                                                        picture->width, picture->height);
    }
  } else if (type == L"WORDCARD") {
    if (const auto json = BuildWordCardJson(*fields)) {
      NewWordActivateSlot::Get().ShowWordCardOnMonitor(m_frame.GetSafeHwnd(), Utf8ToWide(*json));
    }
  } else if (type == L"HOMEFILE") {
    const auto home = fields->find(L"HomePath");
    if (!StartHomeFileHandler(home == fields->end() ? std::wstring() : home->second)) {
      OfferDesignEditor(m_frame.GetSafeHwnd());
    }
  }
  return 1;
}

LRESULT CCopyDataRouter::InsertAction(const SCopyDataCall&) {
  PostUICommand(kCopyDataAction);
  return 1;
}

LRESULT CCopyDataRouter::BrowserReady(const SCopyDataCall&) {
  CZvCefLib::GetInstance()->OnThumbnailSaved();
  return 1;
}

LRESULT CCopyDataRouter::CubeshowMessage(const SCopyDataCall& call) {
  if (call.narrow.empty()) return 1;
  HandleCubeshowMessage(m_frame.GetSafeHwnd(), call.narrow);
  return 1;
}

// "anything?<file path>": the tool shows the folder of that file, which must exist.
LRESULT CCopyDataRouter::CubeshowOnFolder(const SCopyDataCall& call) {
  const size_t question = call.wide.find(L'?');
  if (question == std::wstring::npos) return 1;
  std::wstring path = call.wide.substr(question + 1);
  path = path.substr(0, path.find(L'?'));
  const size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return 1;
  const std::wstring folder = path.substr(0, separator);
  std::error_code error;
  if (!std::filesystem::is_directory(ToFsPath(NativeRelativePath(folder)), error)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnCopyData: 2010 without a folder '%s'", folder.c_str());
    return 1;
  }
  FrameRoutinesSlot::Get().StartCubeshow(folder);
  return 1;
}

// The classroom events the peer's audio program relays replay through the
// Lua host functions, so they too come only from the audio program we started.
LRESULT CCopyDataRouter::LuaCopyData(const SCopyDataCall& call) {
  if (!RefusedFromAnotherProgram(call)) LuaCopyDataSlot::Get().HandleLuaCopyData(call.narrow);
  return 1;
}

LRESULT CCopyDataRouter::LuaCopyDataCommand(const SCopyDataCall& call) {
  if (!RefusedFromAnotherProgram(call)) LuaCopyDataSlot::Get().HandleLuaCopyDataCommand(call.narrow);
  return 1;
}

void CCopyDataRouter::PostUICommand(WPARAM action) { ::PostMessage(m_frame.GetSafeHwnd(), kUICommandMessage, action, 0); }
