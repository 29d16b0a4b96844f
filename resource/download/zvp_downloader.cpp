#include "resource/download/zvp_downloader.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>

#include "app/settings/app_settings.h"
#include "cloud/cache/cache_download_plan.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cloud_request_list.h"
#include "cloud/download/cloud_download.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/http_task_manager.h"
#include "resource/card/skin/zvp_course_item_ui.h"

namespace {

constexpr const char* kWaitCode = "LC/WAIT";
// Answers beyond this are no package answer.
constexpr int64_t kAnswerLimit = 64 * 1024;

CHttpTaskManager* Engine() { return CCloudRequestList::GetInstance()->Engine(); }

bool IsSafeName(const std::wstring& identifier) {
  if (identifier.empty() || identifier == L"." || identifier == L"..") return false;
  return std::none_of(identifier.begin(), identifier.end(),
                      [](wchar_t c) { return c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7F; });
}

}  // namespace

CZvpDownloader::CZvpDownloader(std::wstring identifier, std::wstring title)
    : CAssetDownloader(SAssetRequest{std::move(identifier), std::move(title), L"", L"", kPackageKind, 0}) {}

CZvpDownloader::~CZvpDownloader() { StopAsking(); }

std::wstring CZvpDownloader::PackagePath(const std::wstring& identifier) {
  if (!IsSafeName(identifier)) return {};
  return L"/v1.1/coursewares/" + UrlEncodeComponent(WideToUtf8(identifier)) + L"/actions/download";
}

std::wstring CZvpDownloader::CachedArchivePath(const std::wstring& identifier, const std::wstring& address) {
  SCacheRequest request;
  request.location = address;
  request.identifier = identifier;
  const auto plan = PlanCacheDownload(ECacheKind::kZvpCourse, request, {});
  return plan ? FullCachePath(plan->localPath) : std::wstring();
}

bool CZvpDownloader::Start() {
  m_firstAsk = std::chrono::steady_clock::now();
  m_asks = 0;
  if (RequestPackage()) return true;
  EndFailed();
  return false;
}

bool CZvpDownloader::RequestPackage() {
  const std::wstring path = PackagePath(m_request.identifier);
  CHttpTaskManager* engine = Engine();
  if (path.empty() || engine == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"No package can be asked for courseware \"%ls\"",
             m_request.identifier.c_str());
    return false;
  }
  CHttpDelegateStatic none(nullptr);
  m_requestTask = engine->AddTask(GetAppSettings()->ReadString(setting::kCoursewareHost), path, L"", L"GET", "",
                                  kServicePort, MakeHttpDelegate(this, &CZvpDownloader::OnPackageAnswer),
                                  MakeNullHttpDelegate(none), MakeNullHttpDelegate(none), true, false, 0, nullptr);
  if (m_requestTask != 0) ++m_asks;
  return m_requestTask != 0;
}

bool CZvpDownloader::OnPackageAnswer(void* record) {
  const auto* answer = static_cast<const CDownloadResult*>(record);
  m_requestTask = 0;
  if (m_cancelPending) {
    EndStopped();
    return true;
  }
  Json::Value value;
  // The answer is UTF-8 and goes into the parser as it is.
  const bool parsed = answer != nullptr && answer->code == 0 && answer->data != nullptr &&
                      answer->length <= kAnswerLimit &&
                      Json::Reader().parse(answer->data, answer->data + answer->length, value) && value.isObject();
  // Looked up read-only: a look-up of a missing member must not add it.
  const Json::Value& object = value;
  if (parsed && object["md5"].isString() && object["url"].isString() && !object["url"].asString().empty()) {
    m_request.md5 = Utf8ToWide(object["md5"].asString());
    m_request.address = Utf8ToWide(object["url"].asString());
    // Paused meanwhile: the archive is fetched on the resume.
    if (!m_askingPaused) StartArchiveDownload();
    return true;
  }
  if (parsed && !object.isMember("md5") && object["code"].isString() && object["code"].asString() == kWaitCode) {
    AskAgainLater();
    return true;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"The courseware service gave no package of \"%ls\"",
           m_request.identifier.c_str());
  EndFailed();
  return true;
}

void CZvpDownloader::AskAgainLater() {
  const auto waited = std::chrono::steady_clock::now() - m_firstAsk;
  const int limit = std::max(0, GetAppSettings()->ReadInt(setting::kCoursewarePackLimitSeconds));
  if (waited > std::chrono::seconds(limit)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Courseware \"%ls\" still not packed after %d s",
             m_request.identifier.c_str(), limit);
    EndFailed();
    return;
  }
  if (m_askingPaused) return;  // the resume asks again
  const int pause = std::max(0, GetAppSettings()->ReadInt(setting::kCoursewareWaitMs));
  const bool paced = m_pace.Start(static_cast<unsigned>(pause), [this] {
    if (!RequestPackage()) EndFailed();
  });
  if (!paced && !RequestPackage()) EndFailed();
}

void CZvpDownloader::StartArchiveDownload() {
  // A package packed anew replaces one kept from before; a current one is served by the cache.
  const std::wstring cached = CachedArchivePath(m_request.identifier, m_request.address);
  if (!cached.empty() && Utf8ToWide(GetFileMd5(cached)) != m_request.md5) {
    std::error_code ignored;
    std::filesystem::remove(ToFsPath(cached), ignored);
  }
  SCloudResource resource;
  resource.address = m_request.address;
  resource.nameKey = m_request.identifier;
  resource.kind = kPackageKind;
  m_taskId = ZVCloudDownloadResource(ProgressDelegate(), CompletionDelegate(), resource);
  if (m_taskId == 0) EndFailed();
}

void CZvpDownloader::StopAsking() {
  m_pace.Stop();
  if (m_requestTask != 0 && Engine() != nullptr && Engine()->CancelTask(m_requestTask) == 0) {
    // The answer is on its way and will still arrive.
    m_cancelPending = true;
    return;
  }
  m_requestTask = 0;
}

void CZvpDownloader::Cancel() {
  if (m_taskId != 0) {
    CAssetDownloader::Cancel();
    return;
  }
  if (!IsAsking() && !m_askingPaused) return;
  StopAsking();
  // An answer already on its way ends the downloader when it arrives.
  if (!m_cancelPending) EndStopped();
}

void CZvpDownloader::Pause() {
  if (m_taskId != 0) {
    CAssetDownloader::Pause();
    return;
  }
  if (!IsAsking() || m_askingPaused) return;
  m_askingPaused = true;
  // A pending answer still arrives; a wait in it asks no more until the resume.
  if (m_pace.IsRunning()) StopAsking();
  NotifyState(kTransferPaused);
}

void CZvpDownloader::Resume() {
  if (m_taskId != 0) {
    CAssetDownloader::Resume();
    return;
  }
  if (!m_askingPaused) return;
  m_askingPaused = false;
  NotifyState(kTransferResumed);
  if (!m_request.address.empty()) {
    StartArchiveDownload();
  } else if (m_requestTask == 0 && !RequestPackage()) {
    EndFailed();
  }
}

ITransfer* CZvpDownloader::Clone() {
  auto* copy = new CZvpDownloader(m_request.identifier, m_request.title);
  copy->SetAccessLevel(GetAccessLevel());
  copy->SetParameters(CloneKeptParameters());
  return copy;
}

void CZvpDownloader::EndFailed() {
  StopAsking();
  CDownloadResult failed;
  failed.code = kNotQueuedStatus;
  OnFinished(failed);
}
