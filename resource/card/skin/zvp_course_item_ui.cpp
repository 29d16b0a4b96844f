#include "resource/card/skin/zvp_course_item_ui.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/services/owners/explorer_services.h"
#include "app/services/routing_services.h"
#include "app/settings/app_settings.h"
#include "app/tools/local_player_url_builder.h"
#include "app/tools/zip_helper.h"
#include "cloud/cache/cache_download_plan.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cloud_request_list.h"
#include "cloud/download/cloud_download.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/open_file_copy_data.h"
#include "resource/card/skin/resource_3d_item_ui.h"

namespace {

constexpr const wchar_t* kCoursePicture = L"RightBar\\Item\\item_bg_course.png";
constexpr const wchar_t* kCourseIcon = L"RightBar\\Item\\bg_tit_class.png";
constexpr int kCoursewareContent = 2;
constexpr int kPackageKind = 9;
constexpr int kPlayText = 118006;
constexpr int kOpenText = 118005;
constexpr int kSecondText = 124012;
constexpr int kToolbarHeight = 30;
constexpr int kPictureHeight = 80;
constexpr int kDetailsPort = 80;
constexpr int kPlayerPage = 4;
constexpr int32_t kPlayedStatistic = 1105;
constexpr UINT kWaitTimer = 31;
constexpr const char* kWaitCode = "LC/WAIT";

// First-format cards waiting for a details answer, by the cookie the request carries.
std::map<uintptr_t, CZvpCourseItemUI*>& WaitingCards() {
  static std::map<uintptr_t, CZvpCourseItemUI*> cards;
  return cards;
}

uintptr_t NextCookie() {
  static uintptr_t last = 0;
  return ++last;
}

CHttpTaskManager* Engine() { return CCloudRequestList::GetInstance()->Engine(); }

SCloudResource PackageResource(const std::wstring& address, const std::wstring& identifier) {
  SCloudResource resource;
  resource.address = address;
  resource.nameKey = identifier;  // the package's cache folder
  resource.kind = kPackageKind;
  return resource;
}

std::wstring PlayerAddressOf(const std::wstring& folder) {
  std::wstring address = UrlEncode(WideToUtf8(folder), true);
  std::replace(address.begin(), address.end(), L'\\', L'/');
  return CLocalPlayerUrlBuilder::GetInstance()->BuildPreviewPlayerUrl(address);
}

}  // namespace

CInteractiveCourseItemUI::CInteractiveCourseItemUI(int firstButtonText) : m_firstButtonText(firstButtonText) {
  SetContentKind(kCoursewareContent);
}

CInteractiveCourseItemUI::~CInteractiveCourseItemUI() {
  if (m_packageId == 0) return;
  auto progress = MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CInteractiveCourseItemUI::OnDownloadProgress);
  auto completion = MakeHttpDelegate(this, &CInteractiveCourseItemUI::OnPackageDownloaded);
  ZVCloudCancelDownload(m_packageId, &progress, &completion);
}

void CInteractiveCourseItemUI::DoInit() {
  CCloudItemUI::DoInit();
  if (m_second != nullptr) m_second->SetVisible(false);
  if (m_toolbar != nullptr) m_toolbar->SetFixedHeight(kToolbarHeight);
  SetImage(kCoursePicture);
  // The icon is there only when the card was made with one.
  if (DuiLib::CControlUI* icon = GetManager() != nullptr ? GetManager()->FindSubControlByName(this, L"icon") : nullptr) {
    icon->SetBkImage(kCourseIcon);
  }
  SetImageHeight(kPictureHeight);
}

void CInteractiveCourseItemUI::SetData(CByteStream& stream) {
  m_title = stream.ReadWString();
  const std::wstring identifier = stream.ReadWString();
  SetPath(stream.ReadWString());
  const int32_t count = stream.ReadInt();
  // A count past the record reads nothing more than the record holds.
  for (int32_t text = 0; text < count && stream.position < stream.size; ++text) stream.ReadWString();
  SetCloudIdentity(identifier, stream.ReadWString());
  SetCardName(m_title);
  SetGroup(L"CourseItem");
}

std::optional<std::wstring> CInteractiveCourseItemUI::GetButtonText(int index) const {
  if (index == 0) return DuiLib::CLanguage::GetText(m_firstButtonText).GetData();
  if (index == 1) return DuiLib::CLanguage::GetText(kSecondText).GetData();
  return std::nullopt;
}

void CInteractiveCourseItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI&) { StartDownload(index, 1, 0); }

void CInteractiveCourseItemUI::OnItemClick(DuiLib::TNotifyUI&) { ExplorerServicesSlot::Get().HideItemExplorer(); }

bool CInteractiveCourseItemUI::DownloadPackage(const std::wstring& address) {
  m_packageId = ZVCloudDownloadResource(
      MakeHttpDelegate(static_cast<CCloudItemUI*>(this), &CInteractiveCourseItemUI::OnDownloadProgress),
      MakeHttpDelegate(this, &CInteractiveCourseItemUI::OnPackageDownloaded), PackageResource(address, Identifier()));
  if (m_packageId == 0) ShowProgress(false);
  return m_packageId != 0;
}

bool CInteractiveCourseItemUI::OnPackageDownloaded(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  m_packageId = 0;
  if (!result.path.empty()) OnPackageReady(result.path);
  return OnDownloadCompleted(record);
}

CZvpCourseItemUI::CZvpCourseItemUI() : CInteractiveCourseItemUI(kPlayText), m_cookie(NextCookie()) {}

CZvpCourseItemUI::~CZvpCourseItemUI() {
  ForgetDetailsRequest();
  if (GetManager() != nullptr) GetManager()->KillTimer(this, kWaitTimer);
}

void CZvpCourseItemUI::ForgetDetailsRequest() {
  WaitingCards().erase(m_cookie);
  if (m_detailsTask != 0 && Engine() != nullptr) Engine()->CancelTask(m_detailsTask);
  m_detailsTask = 0;
}

std::wstring CZvpCourseItemUI::CachedPackagePath() const {
  SCacheRequest request;
  request.location = m_packageAddress;
  request.identifier = Identifier();
  const auto plan = PlanCacheDownload(ECacheKind::kZvpCourse, request, {});
  return plan ? FullCachePath(plan->localPath) : std::wstring();
}

void CZvpCourseItemUI::StartDownload(int mode, int, int) {
  BeginAttempt(mode);
  m_waitRounds = 0;
  if (!RequestDetails()) ShowProgress(false);
}

bool CZvpCourseItemUI::RequestDetails() {
  CHttpTaskManager* engine = Engine();
  if (engine == nullptr) return false;
  CHttpDelegateStatic none(nullptr);
  const std::wstring path = L"/v1.1/coursewares/" + UrlEncodeComponent(WideToUtf8(Identifier())) + L"/actions/download";
  m_detailsTask = engine->AddTask(GetAppSettings()->ReadString(setting::kCoursewareHost), path, L"", L"GET", "",
                                  kDetailsPort, CHttpDelegateStatic(&CZvpCourseItemUI::OnPackageInfoReply),
                                  MakeNullHttpDelegate(none), MakeNullHttpDelegate(none), true, false, 0,
                                  reinterpret_cast<void*>(m_cookie));
  if (m_detailsTask == 0) return false;
  WaitingCards()[m_cookie] = this;
  return true;
}

bool CZvpCourseItemUI::OnPackageInfoReply(void* record) {
  const auto* answer = static_cast<const CDownloadResult*>(record);
  if (answer == nullptr) return true;
  const auto found = WaitingCards().find(reinterpret_cast<uintptr_t>(answer->listener));
  if (found == WaitingCards().end()) return true;  // the card went: nobody to tell
  CZvpCourseItemUI* card = found->second;
  WaitingCards().erase(found);
  card->m_detailsTask = 0;
  card->OnPackageInfo(*answer);
  return true;
}

void CZvpCourseItemUI::OnPackageInfo(const CDownloadResult& answer) {
  Json::Value value;
  if (answer.code != 0 || answer.data == nullptr ||
      !Json::Reader().parse(answer.data, answer.data + answer.length, value) || !value.isObject()) {
    EndAttempt(answer);
    return;
  }
  if (value["md5"].isString() && value["url"].isString()) {
    m_packageMd5 = Utf8ToWide(value["md5"].asString());
    m_packageAddress = Utf8ToWide(value["url"].asString());
    const std::wstring cached = CachedPackagePath();
    if (!cached.empty() && Utf8ToWide(GetFileMd5(cached)) != m_packageMd5) {
      std::error_code ignored;
      std::filesystem::remove(ToFsPath(cached), ignored);
    }
    DownloadPackage(m_packageAddress);
    return;
  }
  if (value["code"].isString() && value["code"].asString() == kWaitCode) {
    const int bound = GetAppSettings()->ReadInt(setting::kCoursewareWaitRounds);
    if (++m_waitRounds > bound) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"courseware %s still not ready after %d rounds",
               Identifier().c_str(), bound);
      EndAttempt(answer);
      return;
    }
    const int pause = std::max(0, GetAppSettings()->ReadInt(setting::kCoursewareWaitMs));
    if (GetManager() != nullptr && GetManager()->SetTimer(this, kWaitTimer, static_cast<UINT>(pause))) return;
    if (!RequestDetails()) EndAttempt(answer);
    return;
  }
  EndAttempt(answer);
}

void CZvpCourseItemUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type != DuiLib::UIEVENT_TIMER || event.wParam != kWaitTimer) {
    CInteractiveCourseItemUI::DoEvent(event);
    return;
  }
  GetManager()->KillTimer(this, kWaitTimer);
  if (!RequestDetails()) EndAttempt(CDownloadResult{});
}

void CZvpCourseItemUI::OnPackageReady(const std::wstring& path) {
  const std::wstring folder = UnpackFolderOf(path);
  if (UnzipByHelper(path, folder) != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"courseware package %s could not be unpacked", path.c_str());
  }
  std::error_code error;
  if (!std::filesystem::is_directory(ToFsPath(folder), error)) return;
  CoursePlaySlot::Get().ShowUrl(kPlayerPage, PlayerAddressOf(folder), true);
}

void CZvpCourseItemUI::OnDownloaded(int mode, const std::wstring& path) {
  CInteractiveCourseItemUI::OnDownloaded(mode, path);
  if (mode == 0) ReportStatistic(kPlayedStatistic);
}

CZvpxCourseItemUI::CZvpxCourseItemUI() : CInteractiveCourseItemUI(kOpenText) {}

void CZvpxCourseItemUI::StartDownload(int mode, int, int) {
  BeginAttempt(mode);
  if (GetPath().empty()) {
    ShowProgress(false);
    return;
  }
  DownloadPackage(GetPath());
}

void CZvpxCourseItemUI::OnPackageReady(const std::wstring& path) { SendOpenFileToMainWindow(path); }
