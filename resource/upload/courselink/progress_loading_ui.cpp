#include "resource/upload/courselink/progress_loading_ui.h"

#include <filesystem>
#include <optional>

#include "account/client/zv_cloud_user.h"
#include "account/login/login_settings.h"
#include "account/services/config_command_manager.h"
#include "app/controls/main_window.h"
#include "app/controls/toast.h"
#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "app/settings/setting_keys.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/decode/list_answer.h"
#include "cloud/download/cloud_download.h"
#include "cloud/current/current_chapter.h"
#include "cloud/platform_host_settings.h"
#include "cloud/tree/category_tree.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/copy_data.h"
#include "platform/win/debug_output.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/card/transfer_text.h"

namespace {

constexpr int kOpeningText = 129000;
constexpr int kBadLinkText = 129001;
constexpr int kSigningInText = 129003;
constexpr int kAskingAddressText = 129005;
constexpr int kNoCourseText = 129006;
constexpr int kDownloadingText = 129007;
constexpr int kTransferTipText = 132000;
constexpr int kDownloadFailedText = 5803;
constexpr DWORD kToastMs = 2000;
constexpr int kCourseFileKind = 2;
constexpr ULONG_PTR kOpenDocumentRecord = 1001;
constexpr size_t kFileNameBytesLimit = 255;
constexpr int kChapterServicePort = 80;

// The platform's user id, as every other cloud request of the program names it.
uint32_t CloudUserId() {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr ? user->UserId() : 0;
}

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

void Toast(const std::wstring& text) { ShowToast(text.c_str(), false, kToastMs); }

// One folder or file name: not empty, not "." or "..", no separator, drive mark or control character.
bool IsOneName(const std::wstring& name, bool allowColon) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name) {
    if (c < 0x20 || c == L'/' || c == L'\\' || (!allowColon && c == L':')) return false;
  }
  return WideToUtf8(name).size() <= kFileNameBytesLimit;
}

bool ParsedObject(const CDownloadResult& result, Json::Value& answer) {
  return result.code == 0 && result.data != nullptr && result.length > 0 &&
         ParseBoundedJson(result.data, static_cast<int>(result.length), answer) && answer.isObject();
}

std::wstring TextMember(const Json::Value& answer, const char* name) {
  const Json::Value& member = answer[name];
  return member.isString() ? Utf8ToWide(member.asString()) : std::wstring();
}

}  // namespace

std::wstring CourseSizeText(uint64_t bytes) {
  // The window's own limit: the cards' text counts on in GB, this one shows nothing from 10^9 bytes on.
  return bytes < 1000000000 ? TransferSizeText(static_cast<int64_t>(bytes)) : std::wstring();
}

CProgressLoadingUI::~CProgressLoadingUI() {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  if (m_selectionTask != 0 && engine != nullptr) engine->CancelTask(m_selectionTask);
  if (m_downloadTask != 0) ZVCloudCancelDownload(m_downloadTask, nullptr, nullptr);
}

void CProgressLoadingUI::ShowWindow(bool show, bool takeFocus) {
  HWND main = ApplicationMainWindow();
  if (main == nullptr) return;
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) Create(main, L"CProgressLoadingUI", WS_POPUP, 0);
  RECT over{};
  if (::GetWindowRect(main, &over)) {
    ::MoveWindow(m_hWnd, over.left, over.top, over.right - over.left, over.bottom - over.top, TRUE);
  }
  WindowImplBase::ShowWindow(show, takeFocus);
}

void CProgressLoadingUI::ShowInFront() {
  ShowWindow(true, true);
  if (m_hWnd != nullptr) ::SetForegroundWindow(m_hWnd);
}

void CProgressLoadingUI::InitWindow() {
  m_title = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"title"));
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(m_PaintManager.FindControl(L"progress"));
}

void CProgressLoadingUI::SetStatusText(const std::wstring& text) {
  if (m_title != nullptr) m_title->SetText(text.c_str());
}

void CProgressLoadingUI::SetProgress(int percent) {
  if (m_progress != nullptr) m_progress->SetValue(percent);
}

void CProgressLoadingUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr || msg.pSender->GetName() != L"close") return;
  OutputDebugStringW((std::wstring(msg.sType.GetData()) + L"\t\t" + msg.pSender->GetName().GetData() + L"\n").c_str());
}

LRESULT CProgressLoadingUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The mask goes when the course opens or fails; Alt+F4 would leave the run behind it unseen.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    handled = true;
    return 0;
  }
  return WindowImplBase::MessageHandler(message, wParam, lParam, handled);
}

void CProgressLoadingUI::EndWith(int text) {
  Hide();
  m_busy = false;
  Toast(Text(text));
}

bool CProgressLoadingUI::AcceptCourseLink(const std::wstring& link,
                                          bool (*parse)(const std::wstring&, SCourseLink&)) {
  m_busy = true;
  m_accessUrl.clear();
  m_titleText.clear();
  m_uuid.clear();
  SetStatusText(Text(kOpeningText));
  m_link = {};
  if (!parse(link, m_link)) {
    EndWith(kBadLinkText);
    return false;
  }
  DeleteCourseFolder();
  return true;
}

void CProgressLoadingUI::DeleteCourseFolder() const {
  // The id names exactly one folder of the course cache: no way out of it.
  if (!IsOneName(m_link.courseId, false)) return;
  DeleteFolder(JoinPath(JoinPath(GetZVCloudDirectory(), L"Course"), m_link.courseId));
}

bool CProgressLoadingUI::AcceptClassLink(const std::wstring& link) {
  if (m_busy) return true;
  if (!AcceptCourseLink(link, &ParseClassLink)) return false;
  SetStatusText(Text(kSigningInText));
  GetCloudUserService()->TokenLogin(PlatformHosts().orvashowHost, m_link.courseId, L"pavlet", m_link.mac,
                                    m_link.nonce, m_link.accessToken,
                                    MakeHttpDelegate(this, &CProgressLoadingUI::OnClassLinkLogin));
  return true;
}

bool CProgressLoadingUI::AcceptOrvaneLink(const std::wstring& link) {
  if (m_busy) return true;
  if (!AcceptCourseLink(link, &ParseOrvaneLink)) return false;
  RequestChapterAndCourse();
  return true;
}

bool CProgressLoadingUI::AcceptPedagonLink(const std::wstring& link) {
  if (m_busy) return true;
  m_busy = true;
  m_link = {};
  if (!ParsePedagonLink(link, m_link)) {
    m_busy = false;
    return false;
  }
  GetCloudUserService()->TokenLogin(PlatformHosts().userHost, L"/", L"GET", m_link.mac, m_link.nonce,
                                    m_link.accessToken, MakeHttpDelegate(this, &CProgressLoadingUI::OnPedagonLinkLogin));
  return false;
}

bool CProgressLoadingUI::OnLinkLogin(bool classLink) {
  CZVCloudUser* session = GetCloudUserService();
  if (session->replyStage <= 1) {
    if (session->GetLastErrorMessage().empty()) {
      session->freeMode = 0;
      return true;
    }
    Hide();
    m_busy = false;
    Close();
    Toast(session->GetLastErrorMessage());
    return true;
  }
  if (m_awaitingRights || !session->IsClassInfoReady()) return true;
  m_awaitingRights = true;
  IConfigCommandManager& rights = ConfigCommandManager();
  rights.RightsAnswered().Clear();
  rights.RightsAnswered() += classLink ? DuiLib::MakeDelegate(this, &CProgressLoadingUI::OnClassLinkRights)
                                       : DuiLib::MakeDelegate(this, &CProgressLoadingUI::OnPedagonLinkRights);
  const std::wstring nickName = session->GetNickName();
  rights.RequestIsAuth(nickName.empty() ? session->GetUserName() : nickName);
  return true;
}

bool CProgressLoadingUI::OnClassLinkRights(void*) {
  m_awaitingRights = false;
  RequestSavedSelection();
  RequestDownloadAddress();
  BroadcastEvent(event_id::kLoginStateChanged, 0, 0);
  return true;
}

bool CProgressLoadingUI::OnPedagonLinkRights(void*) {
  m_awaitingRights = false;
  RequestSavedSelection();
  m_busy = false;
  BroadcastEvent(event_id::kLoginStateChanged, 0, 0);
  return true;
}

void CProgressLoadingUI::RequestChapterAndCourse() {
  RequestSavedSelection();
  RequestDownloadAddress();
}

void CProgressLoadingUI::RequestSavedSelection() {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  if (engine == nullptr) return;
  if (m_selectionTask != 0) engine->CancelTask(m_selectionTask);
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  m_selectionTask = engine->AddTask(GetAppSettings()->ReadString(setting::kChapterHost),
                                    L"/v0.1/getChapter?account=" + std::to_wstring(CloudUserId()), L"", L"GET", "",
                                    kChapterServicePort, MakeHttpDelegate(this, &CProgressLoadingUI::OnUserChapter),
                                    none, none, true, false, 0, this);
}

bool CProgressLoadingUI::OnUserChapter(void* record) {
  m_selectionTask = 0;
  const auto& result = *static_cast<const CDownloadResult*>(record);
  if (result.code != 0 || result.data == nullptr) return true;
  std::optional<SSavedSelection> selection = ParseSavedSelection(std::string(result.data, result.length));
  if (!selection || CCategoryTree::Existing() == nullptr) return true;
  m_selection = *selection;
  m_link.secondValue = m_selection.chapterGuid;
  const SCoursePath path{false,
                         m_selection.phaseCode,
                         m_selection.gradeCode,
                         m_selection.subjectCode,
                         m_selection.editionCode,
                         m_selection.subEditionCode};
  // The levels the tree lacks first, then the book's chapters: a selection already current is not applied again.
  m_categoryFetch.Start(path, [this, path](bool found) {
    if (!found || m_selection.chapterGuid == GetCurrentChapterGuid()) return;
    m_chapterFetch.Start(path, m_selection.chapterGuid, [this](bool installed) {
      if (installed) WriteCourseRecord();
    });
  });
  return true;
}

void CProgressLoadingUI::WriteCourseRecord() const {
  const SSavedSelection& s = m_selection;
  GetAppSettings()->WriteString(setting::kCourseRecord, s.phaseCode + L"/" + s.gradeCode + L"/" + s.subjectCode +
                                                            L"/" + s.editionCode + L"/" + s.subEditionCode);
  GetAppSettings()->WriteString(setting::kGradeText, s.gradeText);
}

void CProgressLoadingUI::RequestDownloadAddress() {
  const std::wstring path = L"/v0.6/coursewares/" + UrlEncodeComponent(WideToUtf8(m_link.courseId)) +
                            L"/downloadurl?uid=" + std::to_wstring(CloudUserId()) + L"&key=source";
  SetStatusText(Text(kAskingAddressText));
  m_requestTask = ZVCloudDownloadEx(this, path, L"Content-Type: application/json", L"GET", "",
                                    MakeHttpDelegate(this, &CProgressLoadingUI::OnCourseDownloadUrl));
  if (m_requestTask == 0) EndWith(kNoCourseText);
}

bool CProgressLoadingUI::OnCourseDownloadUrl(void* record) {
  m_requestTask = 0;
  Json::Value answer;
  // An answer that is no JSON object ends the run as one without an address does.
  if (ParsedObject(*static_cast<const CDownloadResult*>(record), answer)) {
    m_accessUrl = TextMember(answer, "access_url");
    m_uuid = TextMember(answer, "uuid");
  }
  if (m_accessUrl.empty()) {
    EndWith(kNoCourseText);
    return true;
  }
  m_requestTask = ZVCloudDownloadEx(this, L"/v0.6/coursewares/" + UrlEncodeComponent(WideToUtf8(m_uuid)), L"",
                                    L"GET", "", MakeHttpDelegate(this, &CProgressLoadingUI::OnCoursewareInfo));
  if (m_requestTask == 0) EndWith(kNoCourseText);
  return true;
}

bool CProgressLoadingUI::OnCoursewareInfo(void* record) {
  m_requestTask = 0;
  Json::Value answer;
  if (ParsedObject(*static_cast<const CDownloadResult*>(record), answer)) m_titleText = TextMember(answer, "title");
  if (m_titleText.empty()) {
    EndWith(kNoCourseText);
    return true;
  }
  SetStatusText(Text(kDownloadingText));
  m_downloadTask = ZVCloudDownloadCourseThumbnailsWithProgress(
      MakeHttpDelegate(this, &CProgressLoadingUI::OnCourseDownloaded), m_accessUrl, m_uuid, L"", kCourseFileKind,
      MakeHttpDelegate(this, &CProgressLoadingUI::OnCourseDownloadProgress), this, L"");
  if (m_downloadTask == 0) EndWith(kDownloadFailedText);
  return true;
}

bool CProgressLoadingUI::OnCourseDownloadProgress(void* record) {
  const auto& progress = *static_cast<const CDownloadResult*>(record);
  if (m_progress == nullptr) return true;
  m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * progress.progress));
  const std::wstring tip =
      DuiLib::CLanguage::Format(kTransferTipText, {TransferSpeedText(progress.speed), TransferTimeText(progress.elapsed),
                                                   TransferTimeText(progress.remaining),
                                                   CourseSizeText(static_cast<uint64_t>(std::max<int64_t>(progress.total, 0)))})
          .GetData();
  m_progress->SetToolTip(tip.c_str());
  return true;
}

bool CProgressLoadingUI::OnCourseDownloaded(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_downloadTask = 0;
  if (result.code != 0) {
    EndWith(kDownloadFailedText);
    return true;
  }
  Hide();
  m_busy = false;
  OpenDownloaded(result.path);
  return true;
}

void CProgressLoadingUI::OpenDownloaded(std::wstring path) {
  // The title names the file only when it is one name: a title with a folder in it leaves the downloaded name.
  const std::filesystem::path downloaded = ToFsPath(path);
  if (IsOneName(m_titleText, true)) {
    const std::filesystem::path renamed =
        downloaded.parent_path() / ToFsPath(m_titleText + FromFsPath(downloaded.extension()));
    std::error_code error;
    std::filesystem::rename(downloaded, renamed, error);
    if (error) {
      error.clear();
      if (std::filesystem::copy_file(downloaded, renamed, std::filesystem::copy_options::overwrite_existing, error)) {
        std::filesystem::remove(downloaded, error);
        error.clear();
      }
    }
    if (!error && std::filesystem::exists(renamed)) path = FromFsPath(renamed);
  }
  HWND main = ApplicationMainWindow();
  if (main == nullptr) return;
  std::u16string text = WideToUtf16(path);
  COPYDATASTRUCT data;
  data.dwData = kOpenDocumentRecord;
  data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
  data.lpData = text.data();
  ::SendMessage(main, WM_COPYDATA, kOpenDocumentRecord, reinterpret_cast<LPARAM>(&data));
}
