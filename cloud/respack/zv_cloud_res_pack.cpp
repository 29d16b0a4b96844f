#include "cloud/respack/zv_cloud_res_pack.h"

#include <cstdint>
#include <filesystem>

#include <json/json.h>

#include "app/tools/zip_helper.h"
#include "cloud/cloud_request.h"
#include "cloud/decode/list_answer.h"
#include "cloud/download/cloud_download.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/thread/main_thread_queue.h"

namespace {

constexpr int32_t kBuildFromPendingAnswer = 3;
constexpr int32_t kErrorAnswersToEnd = 2;

const wchar_t* Collection(int32_t kind) {
  switch (kind) {
    case 6:
      return L"questions";
    case 7:
      return L"coursewareobjects";
    case 17:
      return L"ebooks";
    default:
      return nullptr;
  }
}

bool ParseObject(const CDownloadResult& reply, Json::Value& root) {
  return reply.length <= INT32_MAX && ParseBoundedJson(reply.data, static_cast<int>(reply.length), root) &&
         root.isObject();
}

}  // namespace

bool CheckJsonReply(void* argument) {
  Json::Value root;
  return ParseObject(*static_cast<const CDownloadResult*>(argument), root);
}

CZVCloudResPack::CZVCloudResPack(std::recursive_mutex& lock, SResPackJob job, const CHttpDelegateBase& progress,
                                 const CHttpDelegateBase& completion, Clock::time_point readyBy)
    : m_lock(lock), m_job(std::move(job)), m_readyBy(readyBy) {
  if (progress.Function() != nullptr) {
    m_progress.Add(progress);
  }
  if (completion.Function() != nullptr) {
    m_completion.Add(completion);
  }
}

std::wstring CZVCloudResPack::PathFor(const wchar_t* action, int32_t kind, const std::wstring& resourceId,
                                      int32_t userId) {
  const wchar_t* collection = Collection(kind);
  if (collection == nullptr) {
    return {};
  }
  return std::wstring(L"/v0.6/") + collection + L"/" + resourceId + L"/" + action + L"?uid=" + std::to_wstring(userId);
}

std::wstring CZVCloudResPack::ArchiveInfoPath(int32_t kind, const std::wstring& resourceId, int32_t userId) {
  return PathFor(L"archiveinfo", kind, resourceId, userId);
}

std::wstring CZVCloudResPack::BuildArchivePath(int32_t kind, const std::wstring& resourceId, int32_t userId) {
  return PathFor(L"archive", kind, resourceId, userId);
}

bool CZVCloudResPack::CanBeDeleted() const {
  std::lock_guard lock(m_lock);
  return m_finished && !m_requestPending && !m_downloading;
}

bool CZVCloudResPack::FinishLocked() {
  const bool first = !m_finished;
  m_finished = true;
  return first;
}

bool CZVCloudResPack::RequestArchiveInfo(Clock::time_point now) {
  std::wstring path;
  {
    std::lock_guard lock(m_lock);
    if (m_finished) {
      return false;
    }
    if (m_requestPending || m_downloading) {
      return true;
    }
    path = ArchiveInfoPath(m_job.kind, m_job.resourceId, m_job.userId);
    if (now >= m_readyBy || path.empty()) {
      FinishLocked();
      // Told on the user-interface thread, like every other end of a job.
      util::detail::MainThreadFuncQueue::Instance().PostTask([self = shared_from_this()] { self->FireFailure(); });
      return false;
    }
    m_requestPending = true;
  }
  const uint32_t id = ZVCloudDownloadEx(nullptr, path, L"", L"GET", "",
                                        MakeHttpDelegate(this, &CZVCloudResPack::OnArchiveInfoReply));
  if (id == 0) {
    std::lock_guard lock(m_lock);
    m_requestPending = false;
  }
  return true;
}

bool CZVCloudResPack::OnArchiveInfoReply(void* argument) {
  const auto self = shared_from_this();
  std::wstring address;
  EAction action = EAction::kNothing;
  {
    std::lock_guard lock(m_lock);
    m_requestPending = false;
    if (m_finished) {
      return true;
    }
    action = JudgeLocked(*static_cast<const CDownloadResult*>(argument), address);
  }
  Act(action, address);
  return true;
}

CZVCloudResPack::EAction CZVCloudResPack::JudgeLocked(const CDownloadResult& reply, std::wstring& address) {
  Json::Value root;
  if (reply.code != 0 || !ParseObject(reply, root) || !root["archive_state"].isString()) {
    return EAction::kFail;
  }
  const std::string state = root["archive_state"].asString();
  bool build = false;
  if (state == "ready") {
    address = TextAt(root, {"access_url"});
    m_downloading = true;
    return EAction::kDownload;
  }
  if (state == "unpack") {
    build = true;
  } else if (state == "pending") {
    build = ++m_pendingAnswers >= kBuildFromPendingAnswer;
  } else if (state == "error") {
    if (++m_errorAnswers >= kErrorAnswersToEnd) {
      return EAction::kFail;
    }
    build = true;
  }
  if (!build || m_archiveRequested) {
    return EAction::kNothing;
  }
  m_archiveRequested = true;
  return EAction::kBuild;
}

void CZVCloudResPack::Act(EAction action, const std::wstring& address) {
  switch (action) {
    case EAction::kNothing:
      return;
    case EAction::kBuild:
      ZVCloudDownloadEx(nullptr, BuildArchivePath(m_job.kind, m_job.resourceId, m_job.userId), L"", L"POST", "",
                        CHttpDelegateStatic(&CheckJsonReply));
      return;
    case EAction::kDownload: {
      const uint32_t id = ZVCloudDownloadResource(
          MakeHttpDelegate(this, &CZVCloudResPack::OnDownloadProgress),
          MakeHttpDelegate(this, &CZVCloudResPack::OnDownloadCompleted),
          {address, m_job.resourceId, L"", m_job.kind, 0, nullptr, m_job.session});
      if (id != 0) {
        return;
      }
      std::lock_guard lock(m_lock);
      m_downloading = false;
      break;
    }
    case EAction::kFail:
      break;
  }
  {
    std::lock_guard lock(m_lock);
    if (!FinishLocked()) {
      return;
    }
  }
  FireFailure();
}

void CZVCloudResPack::FireFailure() {
  CDownloadResult record;
  record.code = 1;
  FireCompletion(record);
}

void CZVCloudResPack::FireCompletion(CDownloadResult& record) {
  record.listener = m_job.userParameter;
  CHttpDelegateList completion;
  {
    std::lock_guard lock(m_lock);
    completion.Append(m_completion);
  }
  completion.Fire(&record);
}

bool CZVCloudResPack::OnDownloadProgress(void* argument) {
  CHttpDelegateList progress;
  {
    std::lock_guard lock(m_lock);
    progress.Append(m_progress);
  }
  return progress.Fire(argument);
}

bool CZVCloudResPack::OnDownloadCompleted(void* argument) {
  const auto self = shared_from_this();
  CDownloadResult record = *static_cast<const CDownloadResult*>(argument);
  if (record.code == 0) {
    const std::wstring target = JoinPath(GetFolderOfPath(record.path), m_job.resourceId + L".pkg");
    const bool existed = std::filesystem::exists(ToFsPath(target));
    if (record.path.empty() || UnzipByHelper(record.path, target) != 0) {
      std::error_code ignored;
      if (!record.path.empty() && !existed) {
        std::filesystem::remove_all(ToFsPath(target), ignored);
      }
      record = CDownloadResult();
      record.code = 1;
    } else {
      record.path = target;
    }
  }
  {
    std::lock_guard lock(m_lock);
    m_downloading = false;
    FinishLocked();
  }
  FireCompletion(record);
  return true;
}
