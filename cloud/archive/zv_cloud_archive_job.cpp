#include "cloud/archive/zv_cloud_archive_job.h"

#include <json/json.h>

#include "cloud/archive/archive_unpack.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/cloud_request.h"
#include "cloud/decode/list_answer.h"
#include "cloud/download/cloud_download.h"

namespace {

constexpr int32_t kPackFromPendingAnswer = 3;

bool ParseObject(const CDownloadResult& reply, Json::Value& root) {
  return reply.length <= INT32_MAX && ParseBoundedJson(reply.data, static_cast<int>(reply.length), root) &&
         root.isObject();
}

// True when the engine took the task back, so that no reply of it will come.
bool CancelTask(uint32_t taskId) { return taskId != 0 && ZVCloudCancelDownload(taskId, nullptr, nullptr) == 1; }

}  // namespace

CZVCloudArchiveJob::CZVCloudArchiveJob(std::recursive_mutex& lock, const SArchiveKind& kind, std::wstring guid,
                                       int32_t userNumber, std::wstring tag)
    : m_lock(lock), m_kind(kind), m_guid(std::move(guid)), m_userNumber(userNumber), m_tag(std::move(tag)) {}

void CZVCloudArchiveJob::AddCaller(const CHttpDelegateBase& completion, const CHttpDelegateBase& progress,
                                   void* context) {
  auto caller = std::make_shared<SCaller>();
  if (completion.Function() != nullptr) caller->completion.Add(completion);
  if (progress.Function() != nullptr) caller->progress.Add(progress);
  caller->context = context;
  std::lock_guard lock(m_lock);
  m_callers.push_back(std::move(caller));
}

void CZVCloudArchiveJob::RemoveCaller(const CHttpDelegateBase& completion, const CHttpDelegateBase* progress) {
  std::lock_guard lock(m_lock);
  for (auto& caller : m_callers) {
    const int before = caller->completion.Count();
    caller->completion.Remove(completion);
    if (caller->completion.Count() == before) continue;
    if (progress != nullptr) caller->progress.Remove(*progress);
    return;
  }
}

bool CZVCloudArchiveJob::IsPaused() const {
  std::lock_guard lock(m_lock);
  return m_paused;
}

bool CZVCloudArchiveJob::IsOver() const {
  std::lock_guard lock(m_lock);
  return m_finished && !m_paused;
}

bool CZVCloudArchiveJob::CanBeDeleted() const {
  std::lock_guard lock(m_lock);
  return m_finished && !m_paused && !m_infoPending && !m_requestOut && !m_downloading;
}

bool CZVCloudArchiveJob::FinishLocked() {
  const bool first = !m_finished;
  m_finished = true;
  return first;
}

bool CZVCloudArchiveJob::RequestArchiveInfo() {
  {
    std::lock_guard lock(m_lock);
    if (m_finished) return false;
    if (m_downloading || m_infoPending) return true;
    m_infoPending = true;
  }
  const uint32_t id = ZVCloudDownloadEx(nullptr, m_kind.archiveInfoPath(m_guid, m_userNumber), L"", L"GET", "",
                                        MakeHttpDelegate(this, &CZVCloudArchiveJob::OnArchiveInfo));
  std::lock_guard lock(m_lock);
  if (id == 0) {
    m_infoPending = false;
  } else if (m_infoPending) {
    m_requestTaskId = id;
  }
  return true;
}

bool CZVCloudArchiveJob::OnArchiveInfo(void* argument) {
  const auto self = shared_from_this();
  std::wstring address;
  EAction action = EAction::kNothing;
  {
    std::lock_guard lock(m_lock);
    m_infoPending = false;
    if (m_finished) return true;
    action = JudgeLocked(*static_cast<const CDownloadResult*>(argument), address);
  }
  Act(action, address);
  return true;
}

CZVCloudArchiveJob::EAction CZVCloudArchiveJob::JudgeLocked(const CDownloadResult& reply, std::wstring& address) {
  Json::Value root;
  // An answer without a state ends the job as well: a job that reported its
  // failure must not report again, nor later succeed.
  if (reply.code != 0 || !ParseObject(reply, root) || !root["archive_state"].isString()) {
    return EAction::kFail;
  }
  const std::string state = root["archive_state"].asString();
  if (state == "ready") {
    address = TextAt(root, {"access_url"});
    m_downloading = true;
    return EAction::kDownload;
  }
  if (state == "error") return EAction::kFail;
  const bool pack = state == "unpack" || (state == "pending" && ++m_pendingCount >= kPackFromPendingAnswer);
  if (!pack || m_archiveRequested) return EAction::kNothing;
  m_archiveRequested = true;
  return EAction::kRequestArchive;
}

void CZVCloudArchiveJob::Act(EAction action, const std::wstring& address) {
  switch (action) {
    case EAction::kNothing:
      return;
    case EAction::kRequestArchive:
      RequestArchive();
      return;
    case EAction::kDownload:
      StartDownload(address);
      return;
    case EAction::kFail:
      break;
  }
  {
    std::lock_guard lock(m_lock);
    if (!FinishLocked()) return;
  }
  FireFailure();
}

void CZVCloudArchiveJob::RequestArchive() {
  {
    std::lock_guard lock(m_lock);
    m_requestOut = true;
  }
  const uint32_t id = ZVCloudDownloadEx(nullptr, m_kind.archivePath(m_guid, m_userNumber), L"", L"POST", "",
                                        MakeHttpDelegate(this, &CZVCloudArchiveJob::OnArchiveRequested));
  std::lock_guard lock(m_lock);
  if (id == 0) {
    m_requestOut = false;
  } else if (m_requestOut) {
    m_requestTaskId = id;
  }
}

bool CZVCloudArchiveJob::OnArchiveRequested(void*) {
  const auto self = shared_from_this();
  std::lock_guard lock(m_lock);
  m_requestOut = false;
  return true;
}

void CZVCloudArchiveJob::StartDownload(const std::wstring& address) {
  const SCloudResource resource{address, m_guid, m_tag, m_kind.resourceKind, 0, nullptr, L""};
  const uint32_t id = ZVCloudDownloadResource(MakeHttpDelegate(this, &CZVCloudArchiveJob::OnDownloadProgress),
                                              MakeHttpDelegate(this, &CZVCloudArchiveJob::OnDownloadDone), resource);
  {
    std::lock_guard lock(m_lock);
    if (id != 0) {
      m_downloadTaskId = id;
      return;
    }
    m_downloading = false;
    if (!FinishLocked()) return;
  }
  FireFailure();
}

// Progress goes on as the cache download reported it.
bool CZVCloudArchiveJob::OnDownloadProgress(void* argument) {
  for (const auto& caller : CallersSnapshot()) caller->progress.Fire(argument);
  return true;
}

bool CZVCloudArchiveJob::OnDownloadDone(void* argument) {
  const auto self = shared_from_this();
  CDownloadResult record = *static_cast<const CDownloadResult*>(argument);
  {
    std::lock_guard lock(m_lock);
    m_downloading = false;
    // A download that finished just as it was paused still reports.
    const bool wasPaused = m_paused;
    m_paused = false;
    if (!FinishLocked() && !wasPaused) return true;
  }
  if (!record.path.empty()) {
    const std::wstring folder = ArchivePackageFolder(record.path, m_guid);
    if (record.code == 0 && !UnpackArchive(record.path, folder)) {
      FireFailure();
      return true;
    }
    record.path = folder;
  }
  FireCompletion(record);
  return true;
}

void CZVCloudArchiveJob::CancelRequest() {
  uint32_t request = 0;
  {
    std::lock_guard lock(m_lock);
    if (m_infoPending || m_requestOut) request = m_requestTaskId;
  }
  if (CancelTask(request)) {
    std::lock_guard lock(m_lock);
    m_infoPending = m_requestOut = false;
  }
}

void CZVCloudArchiveJob::Cancel() {
  uint32_t download = 0;
  {
    std::lock_guard lock(m_lock);
    m_callers.clear();
    FinishLocked();
    m_paused = false;
    if (m_downloading) download = m_downloadTaskId;
  }
  CancelRequest();
  if (CancelTask(download)) {
    std::lock_guard lock(m_lock);
    m_downloading = false;
  }
}

void CZVCloudArchiveJob::Pause(const CHttpDelegateBase& onPaused) {
  CancelRequest();
  uint32_t download = 0;
  {
    std::lock_guard lock(m_lock);
    FinishLocked();
    if (!m_downloading) return;
    m_paused = true;
    download = m_downloadTaskId;
  }
  CZVCloudFileManager::GetInstance()->PauseDownload(download, onPaused);
}

void CZVCloudArchiveJob::Resume() {
  uint32_t download = 0;
  {
    std::lock_guard lock(m_lock);
    // Only a paused download comes back; a job that ended stays ended.
    if (!m_paused) return;
    m_paused = false;
    m_finished = false;
    download = m_downloadTaskId;
  }
  CZVCloudFileManager::GetInstance()->ResumeDownload(download);
}

void CZVCloudArchiveJob::FireFailure() {
  CDownloadResult record;
  record.code = 1;
  FireCompletion(record);
}

void CZVCloudArchiveJob::FireCompletion(CDownloadResult record) {
  for (const auto& caller : CallersSnapshot()) {
    record.listener = caller->context;
    caller->completion.Fire(&record);
  }
}

std::vector<std::shared_ptr<CZVCloudArchiveJob::SCaller>> CZVCloudArchiveJob::CallersSnapshot() const {
  std::lock_guard lock(m_lock);
  return m_callers;
}
