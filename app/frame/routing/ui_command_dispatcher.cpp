#include "app/frame/routing/ui_command_dispatcher.h"

#include <cstdio>

#include "account/client/zv_cloud_user.h"
#include "app/controls/message_box.h"
#include "app/controls/message_ppt_stop.h"
#include "app/frame/main_frame.h"
#include "app/frame/routing/classroom_plugin_ready.h"
#include "app/frame/routing/frame_routines.h"
#include "app/frame/routing/frame_toast.h"
#include "app/frame/routing/presentation_control.h"
#include "app/frame/routing/slide_show_end.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/frame_services.h"
#include "app/services/host_mode_word.h"
#include "app/services/requested_host_mode.h"
#include "app/services/routing_services.h"
#include "app/services/ui_command_services.h"
#include "app/settings/app_settings.h"
#include "app/skin/guide_anchor_registry.h"
#include "app/tools/sonmesh_helper.h"
#include "cloud/current/current_chapter.h"
#include "cloud/platform_host_settings.h"
#include "cloud/question/local_question_server.h"
#include "cloud/statistics/statistics.h"
#include "core/files/file_dialog.h"
#include "core/helpers/file_type_table.h"
#include "core/log/log.h"
#include "core/sibling/window_helpers.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/secure_transport.h"
#include "platform/dui/language.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr const wchar_t* kPlayingText = L"当前正在放映";
constexpr int kLoginFirstText = 123006;
constexpr int kPreparePagesMissingText = 136080;
constexpr DWORD kPreparePagesMissingToastMs = 3000;

constexpr int kAudioProgramSaving = 1;
constexpr int kAudioProgramWantsAPass = 2;

enum EFollowUp {
  kFollowOfficeSave = 4,
  kFollowSaveOnly = 5,
  kFollowPowerPointSave = 6,
  kFollowHostSwitch = 10,
  kFollowOpenDialog = 39,
  kFollowHostModeChange = 55,
  kFollowAudioProgramPlay = 56,
};

enum EStatistics : int32_t {
  kNewStatistics = 1004,
  kPhoneStatistics = 1006,
  kLocalPrepareStatistics = 1008,
  kChapterStepStatistics = 1009,
  kChapterListStatistics = 1010,
  kPictureInsertStatistics = 1101,
  kVideoInsertStatistics = 1102,
  kFlashInsertStatistics = 1104,
  kShapeCommandStatistics = 1109,
};

constexpr WPARAM kDownloadManagerAction = 216;
constexpr LPARAM kSingleFileOpen = 1;
constexpr LPARAM kToolBarTopmost = 1;
constexpr UINT kInnerDialogChapters = 2024;
constexpr int kCoursePageOfPublishCard = 5;
constexpr int kCoursePageOfIm = 7;

// Each insertable kind: its dialog (title and filter label are language texts),
// the file type the table must give it, and its counter.
struct SInsertKind {
  WPARAM action;
  int titleText;
  int descriptionText;
  const wchar_t* pattern;
  int fileType;
};
constexpr SInsertKind kInsertKinds[] = {
    {15, 136020, 136057, L"*.bmp;*.jpg;*.jpeg;*.png;*.gif", 50003},
    {16, 136021, 136058, L"*.swf", 50004},
    {17, 136022, 136059, L"*.asf;*.avi;*.mov;*.mp4;*.3gp;*.mpeg;*.mpg;*.wmv", 50002},
};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

void Report(int32_t event) { CStatistics::GetInstance()->ReportEvent(event); }

bool Playing() {
  const HWND show = g_hSlideShowWnd.load();
  return show != nullptr && ::IsWindow(show) && ::IsWindowVisible(show);
}

bool LoggedIn() { return GetCloudUserService()->userId != 0; }

IPresentationControl& Control() { return PresentationControlSlot::Get(); }
IUICommandServices& Tools() { return UICommandServicesSlot::Get(); }

// The name the host shows for a Flash file: its file name without the four characters of ".swf".
std::wstring FlashDisplayName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::wstring();
}

std::wstring Encoded(const std::wstring& value) { return UrlEncodeComponent(WideToUtf8(value)); }

}  // namespace

const CUICommandDispatcher::SEntry CUICommandDispatcher::kTable[] = {
    {7, &CUICommandDispatcher::ShowAboutMenu},
    {8, &CUICommandDispatcher::NewPresentation, ERefusal::kWhilePlaying},
    {9, &CUICommandDispatcher::OpenPresentation, ERefusal::kWhilePlaying},
    {10, &CUICommandDispatcher::SavePresentation},
    {11, &CUICommandDispatcher::MoveSelectedShape, ERefusal::kWhilePlayingInOfficeSuite},
    {12, &CUICommandDispatcher::PostCommand23, ERefusal::kWhilePlayingInOfficeSuite},
    {14, &CUICommandDispatcher::ShowInsertMenu, ERefusal::kWhilePlayingInOfficeSuite},
    {15, &CUICommandDispatcher::InsertPicture},
    {16, &CUICommandDispatcher::InsertFlash},
    {17, &CUICommandDispatcher::InsertVideo},
    {18, &CUICommandDispatcher::ShowLocalPrepare, ERefusal::kWhilePlayingInOfficeSuite},
    {19, &CUICommandDispatcher::Play},
    {20, &CUICommandDispatcher::ShowPhoneConnection},
    {21, &CUICommandDispatcher::SwitchHost},
    {22, &CUICommandDispatcher::ShowRules},
    {23, &CUICommandDispatcher::ShowPublishCard},
    {24, &CUICommandDispatcher::ChangeHostMode, ERefusal::kWhilePlaying},
    {25, &CUICommandDispatcher::ShowLive},
    {26, &CUICommandDispatcher::ShowImPage},
    {211, &CUICommandDispatcher::AskStopShow},
    {212, &CUICommandDispatcher::AnswerStopShow},
    {213, &CUICommandDispatcher::AlertClassroom},
    {214, &CUICommandDispatcher::LoadClassroomPlugin},
    {kDownloadManagerAction, &CUICommandDispatcher::ToggleDownloadManager},
    {217, &CUICommandDispatcher::ShowAccount},
    {219, &CUICommandDispatcher::NextChapter},
    {220, &CUICommandDispatcher::ShowChapters},
    {221, &CUICommandDispatcher::PreviousChapter},
    {222, &CUICommandDispatcher::ShowShowToolBar},
    {223, &CUICommandDispatcher::ShowDesktopTool},
};

LRESULT CUICommandDispatcher::OnUICommand(WPARAM action, LPARAM argument) {
  if (action != kDownloadManagerAction) DownloadManagerUISlot::Get().ShowCentered(m_frame.GetSafeHwnd(), true);
  // A guide step that waits for this caption button's command sees it as a click on its anchor.
  CGuideAnchorRegistry::GetInstance()->ClickAnchor(static_cast<int>(action));
  Dispatch(action, argument);
  // The audio program waits for one more pass of the loop; a queue that is empty then is not waited on.
  if (CSonmeshHelper::GetInstance()->FindWindow() == kAudioProgramWantsAPass) {
    MSG message{};
    if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
  }
  return 1;
}

void CUICommandDispatcher::Dispatch(WPARAM action, LPARAM argument) {
  for (const SEntry& entry : kTable) {
    if (entry.action != action) continue;
    if (Refused(entry.refusal)) {
      ShowFrameToast(kPlayingText, kToastMs);
      return;
    }
    (this->*entry.handler)(argument);
    return;
  }
}

bool CUICommandDispatcher::Refused(ERefusal refusal) const {
  switch (refusal) {
    case ERefusal::kNever: return false;
    case ERefusal::kWhilePlaying: return Playing();
    case ERefusal::kWhilePlayingInOfficeSuite: return Playing() && HostMode() != 0;
  }
  return false;
}

void CUICommandDispatcher::Save(int followUp) { Control().SavePPT(0, followUp); }

void CUICommandDispatcher::ShowAboutMenu(LPARAM) {
  const HWND tip = UpdateTipDialogSlot::Get().GetHWND();
  if (tip != nullptr && ::IsWindowVisible(tip)) ::ShowWindow(tip, SW_HIDE);
  const HWND frame = m_frame.GetSafeHwnd();
  POINT at{-3, -6};
  ::ClientToScreen(frame, &at);
  if (::IsZoomed(frame)) at.x = 0;
  Tools().ShowAboutMenu(frame, at, {m_frame.m_strUpdateInfo, m_frame.m_strUpdateVersion, m_frame.m_nUpdateState == 1});
}

void CUICommandDispatcher::NewPresentation(LPARAM) {
  FrameRoutinesSlot::Get().NewPresentation();
  Report(kNewStatistics);
}

void CUICommandDispatcher::OpenPresentation(LPARAM argument) {
  if (argument == kSingleFileOpen) {
    m_frame.PromptOpenAnyPresentation();
  } else if (Control().IsHostReady()) {
    Save(kFollowOpenDialog);
  } else {
    FrameRoutinesSlot::Get().PromptOpenPresentation();
  }
}

void CUICommandDispatcher::SavePresentation(LPARAM argument) {
  if (!Control().IsHostReady()) return;
  if (argument == 1) {
    Save(kFollowSaveOnly);
  } else if (HostMode() == 0) {
    Save(kFollowPowerPointSave);
  } else if (Playing()) {
    ShowFrameToast(kPlayingText, kToastMs);
  } else {
    Save(kFollowOfficeSave);
  }
}

void CUICommandDispatcher::MoveSelectedShape(LPARAM) {
  Tools().MoveSelectedShape();
  Report(kShapeCommandStatistics);
}

void CUICommandDispatcher::PostCommand23(LPARAM) {
  Tools().PostCommand23();
  Report(kShapeCommandStatistics);
}

void CUICommandDispatcher::ShowInsertMenu(LPARAM) {
  const HWND frame = m_frame.GetSafeHwnd();
  const CDUIButton* insert = m_frame.m_pBtnInsert;
  POINT at{(insert ? insert->rect.left : 0) - 50, -10};
  ::ClientToScreen(frame, &at);
  Tools().ShowInsertMenu(frame, at, {m_frame.m_nPictureCount, m_frame.m_nFlashCount, m_frame.m_nVideoCount});
}

std::wstring CUICommandDispatcher::ChooseInsertFile(WPARAM action) {
  for (const SInsertKind& kind : kInsertKinds) {
    if (kind.action != action) continue;
    const std::wstring filter = Text(kind.descriptionText) + L'\0' + kind.pattern + L'\0' + L'\0';
    bool readOnly = false;
    std::wstring path;
    if (!ShowOpenSingleFileDialog(readOnly, Text(kind.titleText), filter, path, m_frame.GetSafeHwnd())) return {};
    FileTypeTable table;
    BuildFileTypeTable(table);
    if (GetFileTypeId(table, path) == kind.fileType) return path;
    ShowMessageBox(nullptr, Text(220000).c_str(), Text(121005).c_str(), Text(121006).c_str(), 3, 1, false);
    return {};
  }
  return {};
}

void CUICommandDispatcher::InsertPicture(LPARAM) {
  const std::wstring path = ChooseInsertFile(15);
  if (path.empty()) return;
  int width = 0;
  int height = 0;
  {
    Gdiplus::Bitmap picture(path.c_str());
    if (picture.GetLastStatus() == Gdiplus::Ok) {
      width = static_cast<int>(picture.GetWidth());
      height = static_cast<int>(picture.GetHeight());
    }
  }
  Control().InsertPicture(path, width, height);
  Report(kPictureInsertStatistics);
  GetAppSettings()->SetInsertedPictureCount(++m_frame.m_nPictureCount);
}

void CUICommandDispatcher::InsertFlash(LPARAM) {
  const std::wstring path = ChooseInsertFile(16);
  if (path.empty()) return;
  Control().InsertFlash(path, FlashDisplayName(path));
  Report(kFlashInsertStatistics);
  GetAppSettings()->SetInsertedFlashCount(++m_frame.m_nFlashCount);
}

void CUICommandDispatcher::InsertVideo(LPARAM) {
  const std::wstring path = ChooseInsertFile(17);
  // Without the player module the video could not play; checking it starts fetching it.
  if (path.empty() || !m_frame.CheckPanovueModule()) return;
  Control().InsertVideo(path);
  Report(kVideoInsertStatistics);
  GetAppSettings()->SetInsertedVideoCount(++m_frame.m_nVideoCount);
}

void CUICommandDispatcher::ShowLocalPrepare(LPARAM) {
  // The pages come with the local question server's application: without them the window would open
  // empty, so the teacher hears why at her first click, whatever the plug-in's state.
  if (!CLocalQuestionServer::HasPreparePages()) {
    ShowFrameToast(kPreparePagesMissingText, kPreparePagesMissingToastMs);
    return;
  }
  if (!ClassroomPluginReady()) return;
  Tools().ShowLocalPrepareIndexPage();
  Report(kLocalPrepareStatistics);
}

void CUICommandDispatcher::Play(LPARAM) {
  if (Tools().IsVRDistributing()) {
    const DuiLib::CDuiString caption = DuiLib::CLanguage::Format(13404, {Tools().VRDistributeCount()});
    ShowMessageBox(::GetForegroundWindow(), Text(136034).c_str(), caption, Text(127015).c_str(), 2, 2, true);
  } else if (CSonmeshHelper::GetInstance()->FindWindow() == kAudioProgramSaving) {
    Save(kFollowAudioProgramPlay);
  } else if (Control().IsHostReady()) {
    Control().Play();
  }
}

void CUICommandDispatcher::ShowPhoneConnection(LPARAM) {
  const HWND frame = m_frame.GetSafeHwnd();
  ::SetForegroundWindow(frame);
  ::SetFocus(frame);
  if (!GetAppSettings()->IsModuleVisible(L"Module_MobileConnect")) return;
  RECT rect{};
  ::GetWindowRect(frame, &rect);
  Tools().ShowPhoneConnection(rect);
  Report(kPhoneStatistics);
}

void CUICommandDispatcher::SwitchHost(LPARAM) {
  if (Control().IsHostReady()) Save(kFollowHostSwitch);
}

void CUICommandDispatcher::ShowRules(LPARAM) { Tools().OnRulesMessage(); }

void CUICommandDispatcher::ShowPublishCard(LPARAM) {
  if (!ClassroomPluginReady()) return;
  if (!LoggedIn()) {
    ShowFrameToast(kLoginFirstText, kToastMs);
    return;
  }
  // The token and the MAC key are secrets: every value goes encoded, and the address is never logged.
  const CZVCloudUser* user = GetCloudUserService();
  const std::wstring address = L"https://" + PlatformHosts().homeworkAssignments + L"/#/publish/card?token=" +
                               Encoded(user->GetAccessToken()) + L"&tmaterial_id=" + Encoded(GetCurrentBookGuid()) +
                               L"&chapter_id=" + Encoded(GetCurrentChapterGuid()) + L"&class_id=" +
                               Encoded(user->GetClassId()) + L"&mac_key=" + Encoded(user->GetMacKey());
  Tools().ShowCoursePage(address, kCoursePageOfPublishCard);
}

void CUICommandDispatcher::ChangeHostMode(LPARAM argument) {
  SetRequestedHostMode(static_cast<int>(argument));
  Save(kFollowHostModeChange);
}

void CUICommandDispatcher::ShowLive(LPARAM) { Tools().ShowLive(m_frame.GetSafeHwnd()); }

void CUICommandDispatcher::ShowImPage(LPARAM) {
  if (!ClassroomPluginReady()) return;
  const std::wstring service = GetAppSettings()->ReadString(setting::kIMHost);
  std::wstring address = service + L"/sso";
  // The signature lets its holder act as the teacher: it goes to an https service only.
  if (LoggedIn() && IsSecureUrl(WideToUtf8(service))) {
    // The token signs the bare host, without the scheme the address starts with.
    const size_t scheme = service.find(L"://");
    const std::wstring host = scheme == std::wstring::npos ? service : service.substr(scheme + 3);
    address += L"?auth=" + UrlEncodeComponent(GetCloudUserService()->MakeMacToken(WideToUtf8(host), "/", "GET"));
  }
  Tools().ShowCoursePage(address, kCoursePageOfIm);
}

void CUICommandDispatcher::AskStopShow(LPARAM) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MSG_PPT_STOP UIMessageBox %s %s %s %d", Text(136028).c_str(),
           Text(121005).c_str(), Text(127008).c_str(), 4);
  CMessagePPTStop::GetInstance()->Show();
}

void CUICommandDispatcher::AnswerStopShow(LPARAM argument) {
  if (argument != kToolBarTopmost) {
    EndSlideShowFromFrame(m_frame);
    return;
  }
  WriteLog(nullptr, kLogChannelDebug, kLogModeDated, L"MSG_PPT_STOP 开启全屏工具栏的置顶定时器\r\n");
  if (ScreenInstrumentUISlot::Get().Exists()) Tools().RaiseShowToolBar();
  RaiseCoverWindowsTopmost();
}

void CUICommandDispatcher::AlertClassroom(LPARAM) {
  if (Tools().IsCubeshowVisible()) {
    Tools().SendCubeshowAlert();
    return;
  }
  ShowMessageBox(g_hSlideShowWnd.load(), Text(13611).c_str(), Text(121005).c_str(), Text(127015).c_str(), 2, 1, true);
}

void CUICommandDispatcher::LoadClassroomPlugin(LPARAM) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrPlayer::GetInstance()->Initialize()");
  if (Tools().LoadKyrSdk()) {
    Tools().SetKyrLanguageCode();
    if (Control().IsSlideShowWindowValid()) Tools().StartKyrPlayer();
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"KyrPlayer::GetInstance()->Initialize() Ok");
}

void CUICommandDispatcher::ToggleDownloadManager(LPARAM) {
  // The caption's click has flipped the toggle (and let go of its pressed look) before the command comes.
  const CDUIButton* button = m_frame.m_pBtnDownload;
  DownloadManagerUISlot::Get().ShowCentered(m_frame.GetSafeHwnd(), button == nullptr || !button->checked);
}

void CUICommandDispatcher::ShowAccount(LPARAM) {
  if (LoggedIn() && GetCloudUserService()->IsClassInfoReady()) {
    m_frame.m_accountCaption.ShowReLoginPopup();
    return;
  }
  GroupExplorerSlot::Get().ShowLoginLayout();
}

void CUICommandDispatcher::NextChapter(LPARAM) {
  SelectNextChapter();
  Report(kChapterStepStatistics);
}

void CUICommandDispatcher::ShowChapters(LPARAM) {
  const auto first = m_frame.m_wndMainPane.inners.begin();
  if (first != m_frame.m_wndMainPane.inners.end() && first->second) {
    ::PostMessage(first->second->GetSafeHwnd(), kInnerDialogChapters, 1, 0);
  }
  Report(kChapterListStatistics);
}

void CUICommandDispatcher::PreviousChapter(LPARAM) {
  SelectPreviousChapter();
  Report(kChapterStepStatistics);
}

void CUICommandDispatcher::ShowShowToolBar(LPARAM) { Tools().ShowShowToolBar(); }

void CUICommandDispatcher::ShowDesktopTool(LPARAM) { Tools().ShowDesktopTool(); }
