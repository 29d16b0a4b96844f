/*
 * Turns the frame's window messages into calls on the subsystems, through one table that Route
 * searches from the top. A handler's empty result means the message was only observed, while a
 * number is its answer. Pointers inside messages follow two rules: what a waiting sender passes
 * stays the sender's, while a posted upload list is a heap copy that is freed here. Tips that find
 * the frame minimised set a flag on the frame for its next size event instead of being shown.
 */
#include "app/frame/routing/frame_window_messages.h"

#include <cstdio>
#include <memory>

#include "app/frame/main_frame.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/frame_message_services.h"
#include "app/services/frame_services.h"
#include "app/services/host_mode_word.h"
#include "app/services/window_message_services.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/cloud_request_list.h"
#include "cloud/current/current_chapter.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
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
#include "platform/dui/delegate.h"
#include "platform/win/shell_execute.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_state.h"
#include "ppt/pack/pack_job.h"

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
constexpr UINT kRunCallable = 1624;
constexpr UINT kRunCallableFromList = 10031;
constexpr UINT kPackJobResult = 1725;
constexpr UINT kChapterInfoHover = 9024;
constexpr UINT kShowCoursePackTips = 4045;
constexpr UINT kLoadCommonFonts = 2022;
constexpr UINT kShowUploadPanel = 1343;
constexpr UINT kShowSchoolChoice = 11023;
constexpr UINT kStartCoursePack = 10027;
constexpr UINT kQueryPackageTitle = 10028;
constexpr UINT kShowCoursePackTipsDialog = 10029;
constexpr UINT kCoursePackDone = 10030;
constexpr UINT kUpdateUserCaption = 10032;
constexpr UINT kUICommand = 2027;

constexpr int kChapterCaptionButton = 220;
enum EHover : LPARAM { kHoverEnter = 1, kHoverMove = 2, kHoverLeave = 3 };
constexpr POINT kChapterInfoOffset{10, 20};

constexpr int kCoursePackCaptionButton = 10;
// Half the tip's width of 275, rounded down, which centres the tip on its button.
constexpr int kPackTipHalfWidth = 137;
constexpr int kPackTipRise = 10;
constexpr int kPackTipWidth = 275;
constexpr int kPackTipHeight = 112;

constexpr int kPhoneHandOverLogin = 5;
constexpr WPARAM kAlreadyRunning = 1;
constexpr int kHeadCaptionSuffix = 136031;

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
  // A missing argument answers 0 before any delegate runs, so delegates fired from here can count
  // on a non-null argument.
  if (delegates == nullptr || lParam == 0) return 0;
  return delegates->Fire(reinterpret_cast<void*>(lParam)) ? 1 : 0;
}

void LogLine(const wchar_t* line) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, line); }

}  // namespace

// The rows marked true are the ones Route also serves from inside the message map. A message
// number may stand here only once, because the search stops at the first match; a handler may
// serve several numbers, as OnRunCallObject and OnRunCallable do.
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
    {kRunCallable, &CFrameWindowMessages::OnRunCallable},
    {kRunCallableFromList, &CFrameWindowMessages::OnRunCallable},
    {kPackJobResult, &CFrameWindowMessages::OnPackJobResult},
    {kChapterInfoHover, &CFrameWindowMessages::OnChapterInfoHover},
    {kShowCoursePackTips, &CFrameWindowMessages::OnShowCoursePackTips},
    {kLoadCommonFonts, &CFrameWindowMessages::OnLoadCommonFonts},
    {kPhoneUserLogout, &CFrameWindowMessages::OnPhoneUserLogout},
    {kShowUploadPanel, &CFrameWindowMessages::OnShowUploadPanel},
    {kShowSchoolChoice, &CFrameWindowMessages::OnShowSchoolChoice},
    {kStartCoursePack, &CFrameWindowMessages::OnStartCoursePack},
    {kQueryPackageTitle, &CFrameWindowMessages::OnQueryPackageTitle},
    {kShowCoursePackTipsDialog, &CFrameWindowMessages::OnShowCoursePackTipsDialog},
    {kCoursePackDone, &CFrameWindowMessages::OnCoursePackDone},
    {kUpdateUserCaption, &CFrameWindowMessages::OnUpdateUserCaption},
    {kUICommand, &CFrameWindowMessages::OnUICommand},
};

// Gives nullopt for an unknown number and for an unwatched row met inside the message map. A
// handler's own nullopt is passed on unchanged, which lets OnDisplayChange, for example, act on a
// message and still leave it to normal processing.
std::optional<LRESULT> CFrameWindowMessages::Route(UINT message, WPARAM wParam, LPARAM lParam, bool inMessageMap) {
  for (const SEntry& entry : kTable) {
    if (entry.message != message) continue;
    if (inMessageMap && !entry.watched) return std::nullopt;
    return (this->*entry.handler)(wParam, lParam);
  }
  return std::nullopt;
}

// True means the key is used up. F5 is swallowed even when a mouse button is held or the host is
// not ready, so it never goes on to the focused control; other keys and messages pass.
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

// Windows blocks most messages sent from a process of lower integrity to one of higher integrity.
// Adding these numbers to the process-wide filter lets them through when the frame runs elevated
// and the sender does not. A new message meant for outside senders has to join the list above.
void CFrameWindowMessages::DeclareOutsideMessages() {
  for (UINT message : OutsideMessages()) ChangeWindowMessageFilter(message, MSGFLT_ADD);
}

// Uses the largest unit that fits at least once, with two decimals. 1536 bytes give 1.50 KB and
// 1023 give 1023 B, while 1048575, one byte short of a megabyte, gives 1024.00 KB.
std::wstring CFrameWindowMessages::UpdateSizeText(int64_t bytes) {
  struct SUnit {
    int64_t size;
    const wchar_t* name;
  };
  // Must run from large to small: with KB first, the loop would stop there for every larger size
  // too.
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

bool CFrameWindowMessages::PointerOnDownloadButton() const {
  const CDUIButton* button = m_frame.m_pBtnDownload;
  POINT pointer{};
  RECT window{};
  // A missing or hidden button, or a failed system call, counts as the pointer being elsewhere,
  // and OnHideDownloadCaption then releases the toggle.
  if (button == nullptr || !button->visible || !::GetCursorPos(&pointer) || !::GetWindowRect(Window(), &window)) return false;
  // The button's rectangle is measured from the window's top left corner, so the screen position
  // is made relative to it. A pointer at 130, 60 over a window at 100, 50 becomes 30, 10. The
  // right and bottom edges lie outside the button.
  const LONG x = pointer.x - window.left;
  const LONG y = pointer.y - window.top;
  const RECT& place = button->rect;
  return x >= place.left && x < place.right && y >= place.top && y < place.bottom;
}

std::optional<LRESULT> CFrameWindowMessages::OnHideDownloadCaption(WPARAM, LPARAM) {
  CDUIButton* button = m_frame.m_pBtnDownload;
  if (button == nullptr) return 1;
  // The press of a click on the download button itself takes the focus from the manager before the caption
  // sees that press: the click is the one that puts the manager away, so the toggle stays on for it to turn
  // off. Released here, the click would turn it on again and show the manager once more.
  if (PointerOnDownloadButton()) return 1;
  // The manager went away by itself: the next click shows it.
  button->pressed = false;
  button->checked = false;
  button->Invalidate();
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnDisplayChange(WPARAM wParam, LPARAM lParam) {
  // For this message wParam holds the colour depth and lParam the packed width and height;
  // subscribers get both unchanged.
  BroadcastEvent(event_id::kDisplayChanged, static_cast<intptr_t>(wParam), static_cast<intptr_t>(lParam));
  return std::nullopt;
}

std::optional<LRESULT> CFrameWindowMessages::OnRestoreNotice(WPARAM, LPARAM) {
  LogLine(L"主窗口还原 WM_USER_ASYC_ON_RESORE");
  // Either window may not exist yet, so each handle is tested. TRUE has the background erased as
  // well.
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
      // Records that the update window was hidden along with the frame, for the next size event to
      // act on.
      m_frame.m_bUpdateWndOnNextSize = true;
    }
    LogLine(L"主窗口最小化 SC_MINIMIZE");
  } else if (command == SC_RESTORE) {
    ::PostMessage(Window(), WM_USER_ASYC_ON_RESORE, 0, 0);
    // The restore goes to the desktop tool, which the teacher left the frame for.
    if (windows.HasDesktopInstrument()) {
      windows.SetDesktopInstrumentPlayMode();
      // Answering here keeps the system from restoring the frame itself. The notice posted above
      // still arrives.
      return 0;
    }
  }
  return std::nullopt;
}

// Creates the window on first use, fills in its texts, starts the countdown if asked, and sets the
// state before any new check begins. A minimised frame gets all of this except the showing.
std::optional<LRESULT> CFrameWindowMessages::OnShowUpdateWindow(WPARAM wParam, LPARAM) {
  IWindowMessageServices& windows = WindowMessageServicesSlot::Get();
  RECT frame{};
  ::GetWindowRect(Window(), &frame);
  if (!windows.HasUpdateWindow()) windows.CreateUpdateWindow(Window());
  windows.SetUpdateTexts({m_frame.m_strUpdateVersion, m_frame.m_strUpdateInfo,
                          UpdateSizeText(static_cast<int64_t>(m_frame.m_nUpdateBytes))});
  // Only a wParam of 3 starts the countdown; the value 1 that CFrameEventHandlers posts just
  // refreshes the contents.
  if (wParam == kStartCountdown) windows.StartUpdateCountdown();
  windows.SetUpdateState(m_frame.m_nUpdateState);
  // States 1, 8 and 12 start no further check, so repeated refreshes in those states do not pile
  // up requests.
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
  // The tip window is created once and reused. If creation fails the message still counts as
  // handled, without a tip.
  if (window == nullptr) window = tip.Create(Window(), L"UpdateTipDialog", WS_POPUP, 0);
  if (window == nullptr) return 1;
  // The position is worked out anew at each call, as the frame may have moved. A frame at 100, 200
  // puts the tip at 105, 250, and SWP_NOACTIVATE leaves the focus where it is.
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

// The list travels as the sender's own heap copy, which these handlers free:
// the sender may replace its list before the message is handled.
std::optional<LRESULT> CFrameWindowMessages::OnCheckUploadFiles(WPARAM wParam, LPARAM lParam) {
  // Taken over before any test, so the early returns free the list as well.
  std::unique_ptr<std::vector<std::wstring>> files(reinterpret_cast<std::vector<std::wstring>*>(lParam));
  if (files == nullptr || files->empty()) return 1;
  const bool topmost = (::GetWindowLong(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  // The check window appears only over a topmost frame that is not minimised. In the other cases
  // the list travels on to OnShowUploadTips.
  if (topmost && !Minimised()) {
    WindowMessageServicesSlot::Get().ShowCheckUploadWindow(*files,
                                                           DuiLib::CLanguage::GetText(kCheckUploadText).GetData());
    return 1;
  }
  // Ownership passes with the message only if posting succeeds; otherwise the unique_ptr still
  // holds the list and frees it. A wParam of 1 becomes 4, and any other value becomes 5.
  if (::PostMessage(Window(), kShowUploadTips, wParam == kFromExplorer ? kExplorerDetails : kCloudDriveDetails,
                    reinterpret_cast<LPARAM>(files.get()))) {
    files.release();
  }
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnShowUploadTips(WPARAM wParam, LPARAM lParam) {
  IWindowMessageServices& windows = WindowMessageServicesSlot::Get();
  // Only the values 4 and 5 say that lParam is an owned list. With another value lParam is not
  // read, so a sender must not attach a list to it. A null list is shown as an empty one.
  if (wParam == kExplorerDetails || wParam == kCloudDriveDetails) {
    std::unique_ptr<std::vector<std::wstring>> files(reinterpret_cast<std::vector<std::wstring>*>(lParam));
    windows.ShowUploadDetails(static_cast<int>(wParam), files ? *files : std::vector<std::wstring>{});
  } else {
    windows.ShowUploadTips(static_cast<int>(wParam));
  }
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnSetOpenPurpose(WPARAM wParam, LPARAM) {
  // Values other than 0 and 1 leave the purpose as it is, which matters because this number is
  // also open to other processes.
  if (wParam == 1) WindowMessageServicesSlot::Get().SetOpenPurpose(kOpenForPurpose);
  if (wParam == 0) WindowMessageServicesSlot::Get().SetOpenPurpose(0);
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnNothing(WPARAM, LPARAM) { return 0; }

std::optional<LRESULT> CFrameWindowMessages::OnCheckOfficeModule(WPARAM, LPARAM) {
  if (HostMode() == 0) return 1;
  // Subscribing has the module looked up, and fetched when it is missing.
  m_frame.Subscribe([](const std::wstring&) { return true; }, L"RedErezad", [](const std::wstring&) { return false; });
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnRunCallable(WPARAM wParam, LPARAM lParam) {
  // The callable is borrowed, not freed. Its argument may be null, unlike in FireSentList, and is
  // handed on as it is.
  const auto* source = reinterpret_cast<const DuiLib::CEventSource*>(wParam);
  if (source == nullptr) return 0;
  return (*source)(reinterpret_cast<void*>(lParam)) ? 1 : 0;
}

std::optional<LRESULT> CFrameWindowMessages::OnPackJobResult(WPARAM wParam, LPARAM) {
  auto* job = reinterpret_cast<PackJob*>(wParam);
  LRESULT answer = 0;
  if (job != nullptr) {
    // Read once, so that all the tests below judge the same state even if the job moves on
    // meanwhile.
    const int state = job->m_nState.load();
    // Progress is the fallback: a counted job fires the start list, a finished pack or unpack
    // fires the done list, and every other state ends up here.
    CEventDelegateList* list = &job->m_progress;
    if (state == kPackStateCounted) list = &job->m_start;
    // A finished unpack does not start the guide's task; only a finished pack does.
    if (state == kPackStatePackFinished) NoviceGuideSlot::Get().StartTask(L"AddSlide", 5);
    if (state == kPackStatePackFinished || state == kPackStateUnpackFinished) list = &job->m_done;
    answer = list->Fire(job) ? 1 : 0;
  }
  // Cleared for every message, including one with a null job.
  m_frame.m_bOpenPending = 0;
  return answer;
}

std::optional<LRESULT> CFrameWindowMessages::OnChapterInfoHover(WPARAM wParam, LPARAM lParam) {
  // Without a current chapter even the leave notice is ignored, since there is nothing to tell
  // about.
  if (wParam != kChapterCaptionButton || GetCurrentChapterGuid().empty()) return 1;
  IFrameMessageServices& popups = FrameMessageServicesSlot::Get();
  if (lParam == kHoverLeave) {
    popups.HideChapterInfo();
    return 1;
  }
  if (lParam != kHoverEnter && lParam != kHoverMove) return 1;
  // The popup is created on the first enter or move, so a move whose enter was missed still shows
  // it.
  if (!popups.HasChapterInfo()) popups.CreateChapterInfo(Window());
  POINT cursor{};
  ::GetCursorPos(&cursor);
  // The offset keeps the popup clear of the pointer: a cursor at 200, 300 puts it at 210, 320.
  popups.FollowChapterInfo(POINT{cursor.x + kChapterInfoOffset.x, cursor.y + kChapterInfoOffset.y});
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnShowCoursePackTips(WPARAM, LPARAM) {
  // Shown at the next size event instead, when the teacher can see it.
  if (Minimised()) {
    m_frame.m_bPackTipOnNextSize = true;
    return 1;
  }
  const auto button = m_frame.buttons.find(kCoursePackCaptionButton);
  // Buttons are looked up by number; if this one is absent, no tip is shown and no flag is set.
  if (button == m_frame.buttons.end()) return 1;
  const RECT& anchor = button->second.anchorRect;
  RECT frame{};
  ::GetWindowRect(Window(), &frame);
  // With the frame's left edge at 100 and the button from 400 to 440, the centre is at 520 and the
  // tip runs from 383 to 658. The top lies ten pixels above the button's lower edge, so the two
  // overlap.
  const int left = frame.left + (anchor.left + anchor.right) / 2 - kPackTipHalfWidth;
  const int top = frame.top + anchor.bottom - kPackTipRise;
  FrameMessageServicesSlot::Get().ShowCoursePackTip(Window(),
                                                   RECT{left, top, left + kPackTipWidth, top + kPackTipHeight});
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnLoadCommonFonts(WPARAM, LPARAM) {
  FrameMessageServicesSlot::Get().LoadFontList(ProgramPath(L"bin\\CommonFont\\CommonFont.dat"));
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnPhoneUserLogout(WPARAM, LPARAM) {
  CZVCloudUser* user = GetCloudUserService();
  // Only a login with source 5 and a non-zero user id can be ended by this message; someone who
  // logged in another way stays logged in.
  if (user->loginSource != kPhoneHandOverLogin || user->userId == 0) return 1;
  // Copied before the logout, so the log line does not depend on what the logout leaves in the
  // user record.
  const uint32_t id = user->userId;
  FrameMessageServicesSlot::Get().LogoutCurrentUser();
  WriteLog(nullptr, kLogChannelDebug, kLogModeDated, L"OnMobileUserLogout, userid=%u", id);
  return 1;
}

// Brings the frame back into view first, then either stops at hiding the side windows (wParam 1)
// or leaves the host and shows the upload layout. The answer is the wParam that came in.
std::optional<LRESULT> CFrameWindowMessages::OnShowUploadPanel(WPARAM wParam, LPARAM) {
  IFrameMessageServices& panels = FrameMessageServicesSlot::Get();
  if (Minimised()) {
    ::ShowWindow(Window(), SW_RESTORE);
    WriteLog(nullptr, kLogChannelDebug, kLogModeDated, L"525：窗口恢复！");
  }
  // A topmost frame already lies above ordinary windows, so only a normal one is brought to the
  // foreground.
  if ((::GetWindowLong(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) ::SetForegroundWindow(Window());
  m_frame.m_wndMainPane.RecalcLayout();
  if (wParam == kAlreadyRunning) {
    WriteLog(nullptr, kLogChannelDebug, kLogModeDated, L"!!多开nIsMut == 1");
    WriteLog(nullptr, kLogChannelDebug, kLogModeDated, L"!!上传详情窗口不可见");
    panels.HideUploadSideWindows();
    return static_cast<LRESULT>(wParam);
  }
  // The host is left before the upload layout appears, and only on this path; with wParam 1 it is
  // not touched.
  LeaveHost();
  panels.HideUploadSideWindows();
  panels.ShowUploadLayout();
  return static_cast<LRESULT>(wParam);
}

// Picks one of three ways out: a host still starting gets the final close, a ready one has its
// backstage view closed, and with neither the frame does its own clean-up before destruction.
void CFrameWindowMessages::LeaveHost() {
  // A close under way already decides what becomes of the host.
  if (m_frame.m_bClosing || m_frame.m_bPackBusy) return;
  bool starting = false;
  {
    // The lock covers only the reading of the flag. It is released before the closing calls, so
    // other threads that need the controller are not held up by them.
    std::lock_guard<std::recursive_mutex> held(g_csPPTController);
    starting = OfficeState().hostStarting;
  }
  if (starting) {
    m_frame.FinalClose();
  } else if (PresentationControlSlot::Get().IsHostReady()) {
    CloseBackstageView(Window());
  } else {
    m_frame.OnDestroyBefore();
  }
}

std::optional<LRESULT> CFrameWindowMessages::OnShowSchoolChoice(WPARAM wParam, LPARAM) {
  const CZVCloudUser* user = GetCloudUserService();
  // The first entry of the list is taken as the current school. With no entries the text consists
  // of the prefix alone.
  const std::wstring school = user->schools.empty() ? std::wstring() : user->schools.begin()->second;
  FrameMessageServicesSlot::Get().ShowSchoolChoice(L"当前学校：" + school, static_cast<int>(wParam));
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnStartCoursePack(WPARAM, LPARAM) {
  FrameMessageServicesSlot::Get().StartPack();
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnQueryPackageTitle(WPARAM, LPARAM lParam) {
  const auto* title = reinterpret_cast<const wchar_t* const*>(lParam);
  // lParam points to a text pointer, so both levels are tested. The text is copied into a string
  // before the service gets it.
  if (title == nullptr || *title == nullptr) return 1;
  FrameMessageServicesSlot::Get().QueryPackageTitle(std::wstring(*title));
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnShowCoursePackTipsDialog(WPARAM, LPARAM) {
  FrameMessageServicesSlot::Get().ShowCoursePackTipsDialog();
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnCoursePackDone(WPARAM, LPARAM) {
  IFrameMessageServices& pack = FrameMessageServicesSlot::Get();
  // The desktop's file manager shows the folder that now holds the pack.
  if (pack.OpenFolderAfterPack()) {
    const std::wstring folder = GetFolderOfPath(pack.PackOutputPath());
    // A path without a folder part opens nothing, and the presentation is still closed below.
    if (!folder.empty()) ::ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
  // The presentation closes as after a save to the cloud, and the frame with the last one.
  const int32_t openCount[] = {0, 0, 0, m_frame.m_nDocCount};
  // The open count is expected in the fourth place, hence the three zeros: with two documents open
  // the array is 0, 0, 0, 2.
  m_frame.FinishSaveToCloud(openCount);
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnUpdateUserCaption(WPARAM, LPARAM) {
  if (CDUIButton* head = m_frame.m_pBtnHead) {
    // The suffix follows the nickname directly, so any space between them has to come from the
    // language text.
    head->SetText(m_frame.m_accountCaption.PopupNickName() + DuiLib::CLanguage::GetText(kHeadCaptionSuffix).GetData());
    head->Invalidate();
  }
  return 1;
}

std::optional<LRESULT> CFrameWindowMessages::OnUICommand(WPARAM wParam, LPARAM lParam) {
  return m_frame.OnUICommand(wParam, lParam);
}
