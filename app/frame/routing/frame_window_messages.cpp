#include "app/frame/routing/frame_window_messages.h"

#include <cstdio>

#include "app/frame/main_frame.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/frame_services.h"
#include "app/services/host_mode_word.h"
#include "app/services/window_message_services.h"
#include "cloud/cloud_request_list.h"
#include "core/events/event_bus.h"
#include "core/events/event_delegate.h"
#include "core/events/http_delegate.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/win/copy_data.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_update.h"
#include "platform/win/window_placement.h"

namespace {

constexpr UINT kHttpReply = 10025;
constexpr UINT kUploadReply = 10026;
constexpr UINT kRunCallObject = 8025;
constexpr UINT kRunCardCallObject = 8026;
constexpr UINT kHideDownloadCaption = 3024;
constexpr UINT kShowUpdateWindow = 2026;
constexpr UINT kShowUpdateTip = 1825;
constexpr UINT kUpdateProgress = 1826;
constexpr UINT kCheckUploadFiles = 1342;
constexpr UINT kShowUploadTips = 1344;
constexpr UINT kSetOpenPurpose = 6025;
constexpr UINT kPhoneUserLogout = 4054;
constexpr UINT kNothing = 10135;
constexpr UINT kCheckOfficeModule = 10136;

// F5; virtual_keys.h cannot be included beside pointer_input.h, which the button state needs.
constexpr WPARAM kSlideShowKey = 0x74;
constexpr WPARAM kStartCountdown = 3;
constexpr int kCheckUploadText = 136034;
constexpr WPARAM kFromExplorer = 1;
constexpr WPARAM kExplorerDetails = 4;
constexpr WPARAM kCloudDriveDetails = 5;
constexpr int kOpenForPurpose = 4;

constexpr int kTipLeft = 5;
constexpr int kTipTop = 50;
constexpr int kTipWidth = 340;
constexpr int kTipHeight = 146;

// Update states in which a check is already done or under way.
bool UpdateCheckNeedless(int state) { return state == 1 || state == 8 || state == 12; }

// A delegate list and its argument that the sender keeps while it waits in SendMessage: 1 when
// every delegate returned true, 0 when one did not or either is missing.
template <typename List>
LRESULT FireSentList(WPARAM wParam, LPARAM lParam) {
  const auto* delegates = reinterpret_cast<const List*>(wParam);
  if (delegates == nullptr || lParam == 0) return 0;
  return delegates->Fire(reinterpret_cast<void*>(lParam)) ? 1 : 0;
}

void LogLine(const wchar_t* line) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, line); }

}  // namespace

const CFrameWindowMessages::SEntry CFrameWindowMessages::kTable[] = {
    {WM_DISPLAYCHANGE, &CFrameWindowMessages::OnDisplayChange, true},
    {WM_USER_ASYC_ON_RESORE, &CFrameWindowMessages::OnRestoreNotice, true},
    {WM_SYSCOMMAND, &CFrameWindowMessages::OnSysCommand, true},
    {kHttpReply, &CFrameWindowMessages::OnHttpReply},
    {kUploadReply, &CFrameWindowMessages::OnUploadReply},
    {kRunCallObject, &CFrameWindowMessages::OnRunCallObject},
    {kRunCardCallObject, &CFrameWindowMessages::OnRunCallObject},
    {kHideDownloadCaption, &CFrameWindowMessages::OnHideDownloadCaption},
    {kShowUpdateWindow, &CFrameWindowMessages::OnShowUpdateWindow},
    {kShowUpdateTip, &CFrameWindowMessages::OnShowUpdateTip},
    {kUpdateProgress, &CFrameWindowMessages::OnUpdateProgress},
    {kCheckUploadFiles, &CFrameWindowMessages::OnCheckUploadFiles},
    {kShowUploadTips, &CFrameWindowMessages::OnShowUploadTips},
    {kSetOpenPurpose, &CFrameWindowMessages::OnSetOpenPurpose},
    {kNothing, &CFrameWindowMessages::OnNothing},
    {kCheckOfficeModule, &CFrameWindowMessages::OnCheckOfficeModule},
};

std::optional<LRESULT> CFrameWindowMessages::Route(UINT message, WPARAM wParam, LPARAM lParam, bool inMessageMap) {
  for (const SEntry& entry : kTable) {
    if (entry.message != message) continue;
    if (inMessageMap && !entry.watched) return std::nullopt;
    return (this->*entry.handler)(wParam, lParam);
  }
  return std::nullopt;
}

bool CFrameWindowMessages::PreTranslate(UINT message, WPARAM wParam) {
  if (message != WM_KEYDOWN || wParam != kSlideShowKey) return false;
  // A held button means a drag is under way; a show started now would take it over.
  if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0) return true;
  IPresentationControl& control = PresentationControlSlot::Get();
  if (control.IsHostReady()) control.Play();
  return true;
}

const std::vector<UINT>& CFrameWindowMessages::OutsideMessages() {
  static const std::vector<UINT> numbers{kPhoneUserLogout, kSetOpenPurpose, kNothing};
  return numbers;
}

void CFrameWindowMessages::DeclareOutsideMessages() {
  for (UINT message : OutsideMessages()) ChangeWindowMessageFilter(message, MSGFLT_ADD);
}

std::wstring CFrameWindowMessages::UpdateSizeText(int64_t bytes) {
  struct SUnit {
    int64_t size;
    const wchar_t* name;
  };
  static const SUnit kUnits[] = {{1073741824, L"GB"}, {1048576, L"MB"}, {1024, L"KB"}};
  wchar_t text[64] = {};
  for (const SUnit& unit : kUnits) {
    if (bytes >= unit.size) {
      std::swprintf(text, 64, L"%.2f %ls", static_cast<double>(bytes) / static_cast<double>(unit.size), unit.name);
      return text;
    }
  }
  std::swprintf(text, 64, L"%lld B", static_cast<long long>(bytes));
  return text;
}

HWND CFrameWindowMessages::Window() const { return m_frame.GetSafeHwnd(); }

bool CFrameWindowMessages::Minimised() const { return ::IsIconic(Window()) != FALSE; }

std::optional<LRESULT> CFrameWindowMessages::OnHttpReply(WPARAM wParam, LPARAM lParam) {
  return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
}

std::optional<LRESULT> CFrameWindowMessages::OnUploadReply(WPARAM wParam, LPARAM lParam) {
  return FireSentList<CHttpDelegateList>(wParam, lParam);
}

std::optional<LRESULT> CFrameWindowMessages::OnRunCallObject(WPARAM wParam, LPARAM lParam) {
  return FireSentList<CEventDelegateList>(wParam, lParam);
}

std::optional<LRESULT> CFrameWindowMessages::OnHideDownloadCaption(WPARAM, LPARAM) {
  if (CDUIButton* button = m_frame.m_pBtnDownload) {
    button->pressed = false;
    button->Invalidate();
  }
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnDisplayChange(WPARAM wParam, LPARAM lParam) {
  BroadcastEvent(event_id::kDisplayChanged, static_cast<intptr_t>(wParam), static_cast<intptr_t>(lParam));
  return std::nullopt;
}

std::optional<LRESULT> CFrameWindowMessages::OnRestoreNotice(WPARAM, LPARAM) {
  LogLine(L"主窗口还原 WM_USER_ASYC_ON_RESORE");
  if (HWND pane = m_frame.m_wndMainPane.GetSafeHwnd()) ::InvalidateRect(pane, nullptr, TRUE);
  if (HWND question = QuestionTopStateWindowSlot::Get().GetHWND()) ::InvalidateRect(question, nullptr, TRUE);
  return std::nullopt;
}

std::optional<LRESULT> CFrameWindowMessages::OnSysCommand(WPARAM wParam, LPARAM) {
  IWindowMessageServices& windows = WindowMessageServicesSlot::Get();
  // The low four bits of a system command are the system's own.
  const WPARAM command = wParam & 0xFFF0;
  if (command == SC_MINIMIZE) {
    if (windows.HasUpdateWindow()) {
      windows.HideUpdateWindow();
      m_frame.m_bUpdateWndOnNextSize = true;
    }
    LogLine(L"主窗口最小化 SC_MINIMIZE");
  } else if (command == SC_RESTORE) {
    ::PostMessage(Window(), WM_USER_ASYC_ON_RESORE, 0, 0);
    // The restore goes to the desktop tool, which the teacher left the frame for.
    if (windows.HasDesktopInstrument()) {
      windows.SetDesktopInstrumentPlayMode();
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<LRESULT> CFrameWindowMessages::OnShowUpdateWindow(WPARAM wParam, LPARAM) {
  IWindowMessageServices& windows = WindowMessageServicesSlot::Get();
  RECT frame{};
  ::GetWindowRect(Window(), &frame);
  if (!windows.HasUpdateWindow()) windows.CreateUpdateWindow(Window());
  windows.SetUpdateTexts({m_frame.m_strUpdateVersion, m_frame.m_strUpdateInfo,
                          UpdateSizeText(static_cast<int64_t>(m_frame.m_nUpdateBytes))});
  if (wParam == kStartCountdown) windows.StartUpdateCountdown();
  windows.SetUpdateState(m_frame.m_nUpdateState);
  if (!UpdateCheckNeedless(m_frame.m_nUpdateState)) UpdateSlot::Get().CheckForUpdate();
  if (!Minimised()) windows.ShowUpdateWindowAt(frame);
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnShowUpdateTip(WPARAM, LPARAM) {
  // Shown at the next size event instead, when the teacher can see it.
  if (Minimised()) {
    m_frame.m_bTipOnNextSize = true;
    return 1;
  }
  IFloatWindow& tip = UpdateTipDialogSlot::Get();
  HWND window = tip.GetHWND();
  if (window == nullptr) window = tip.Create(Window(), L"UpdateTipDialog", WS_POPUP, 0);
  if (window == nullptr) return 1;
  RECT frame{};
  ::GetWindowRect(Window(), &frame);
  ::SetWindowPos(window, HWND_NOTOPMOST, frame.left + kTipLeft, frame.top + kTipTop, kTipWidth, kTipHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnUpdateProgress(WPARAM, LPARAM) {
  IWindowMessageServices& windows = WindowMessageServicesSlot::Get();
  if (windows.HasUpdateWindow() && windows.IsUpdateWindowVisible()) windows.ShowUpdateProgress();
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnCheckUploadFiles(WPARAM wParam, LPARAM lParam) {
  const auto* files = reinterpret_cast<const std::vector<std::wstring>*>(lParam);
  if (files == nullptr || files->empty()) return 1;
  const bool topmost = (::GetWindowLong(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (topmost && !Minimised()) {
    WindowMessageServicesSlot::Get().ShowCheckUploadWindow(*files,
                                                           DuiLib::CLanguage::GetText(kCheckUploadText).GetData());
    return 1;
  }
  ::PostMessage(Window(), kShowUploadTips, wParam == kFromExplorer ? kExplorerDetails : kCloudDriveDetails, lParam);
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnShowUploadTips(WPARAM wParam, LPARAM lParam) {
  IWindowMessageServices& windows = WindowMessageServicesSlot::Get();
  if (wParam == kExplorerDetails || wParam == kCloudDriveDetails) {
    const auto* files = reinterpret_cast<const std::vector<std::wstring>*>(lParam);
    windows.ShowUploadDetails(static_cast<int>(wParam), files ? *files : std::vector<std::wstring>{});
  } else {
    windows.ShowUploadTips(static_cast<int>(wParam));
  }
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnSetOpenPurpose(WPARAM wParam, LPARAM) {
  if (wParam == 1) WindowMessageServicesSlot::Get().SetOpenPurpose(kOpenForPurpose);
  if (wParam == 0) WindowMessageServicesSlot::Get().SetOpenPurpose(0);
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnNothing(WPARAM, LPARAM) { return 0; }

std::optional<LRESULT> CFrameWindowMessages::OnCheckOfficeModule(WPARAM, LPARAM) {
  if (HostMode() == 0) return 1;
  // Subscribing has the module looked up, and fetched when it is missing.
  m_frame.Subscribe(L"RedErezad", [](const std::wstring&) {}, [](const std::wstring&) {});
  return 1;
}
