/*
 * Owns the upload tasks and stands between them and their callers. AddFileTask hooks the manager's
 * two forwarders into a task, stores it under a new key and starts it; the forwarders later find
 * the task in the record's listener field. Completion and cancelling both take the task out of the
 * map under the lock, so just one of them gets it, and a cancelled upload stays silent. A
 * cancelled task whose address answer may still come is parked until ReleaseCancelled drops it.
 */
#include "cloud/upload/zv_cloud_upload_task_manager.h"

#include <algorithm>
#include <chrono>

#include "cloud/cloud_request_list.h"
#include "cloud/upload/zv_cloud_upload_task.h"
#include "core/thread/singleton.h"
#include "core/stream/byte_stream.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"

namespace {

constexpr wchar_t kRefPathMarker[] = L"{ref-path}";
constexpr int kResultStreamCapacity = 1024;

// Everything up to and including the marker goes, also a "$" in front of it: "${ref-path}/a/b"
// becomes "/a/b". A folder without the marker is returned unchanged.
std::wstring WithoutMarker(const std::wstring& folder) {
  const size_t at = folder.find(kRefPathMarker);
  return at == std::wstring::npos ? folder : folder.substr(at + std::char_traits<wchar_t>::length(kRefPathMarker));
}

}  // namespace

CZVCloudUploadTaskManager* CZVCloudUploadTaskManager::GetInstance() {
  return orva::CSingleton<CZVCloudUploadTaskManager>::GetInstance();
}

CZVCloudUploadTaskManager::CZVCloudUploadTaskManager() = default;

CZVCloudUploadTaskManager::~CZVCloudUploadTaskManager() {
  for (auto& [key, task] : m_tasks) {
    task->Stop();
  }
}

uint64_t CZVCloudUploadTaskManager::AddFileTask(const CHttpDelegateBase& progress, uint32_t userId,
                                                const std::wstring& localFile, const CHttpDelegateBase& completion,
                                                const std::wstring& resourceId, const std::wstring& targetFolder) {
  if (userId == 0 || localFile.empty()) {
    return 0;
  }
  auto task = std::make_unique<CZVCloudUploadFileTask>(*this, userId, localFile, resourceId, WithoutMarker(targetFolder));
  task->InternalCompletion().Add(MakeHttpDelegate(this, &CZVCloudUploadTaskManager::ForwardCompletion));
  task->InternalProgress().Add(MakeHttpDelegate(this, &CZVCloudUploadTaskManager::ForwardProgress));
  if (completion.Function() != nullptr) {
    task->CallerCompletion().Add(completion);
  }
  if (progress.Function() != nullptr) {
    task->CallerProgress().Add(progress);
  }
  CZVCloudUploadTask* started = task.get();
  uint64_t key = 0;
  {
    std::lock_guard lock(m_lock);
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Keys strictly increase even if the clock has not moved: with last key 500 and time 500 the
    // new key is 501. The smallest possible key is 1, so 0 stays free to mean refused.
    key = m_lastKey = std::max(now, m_lastKey + 1);
    m_tasks[key] = std::move(task);
  }
  // Called after the lock is released, because the completion path takes the same non-recursive
  // mutex.
  started->Run();
  return key;
}

int CZVCloudUploadTaskManager::CancelTask(uint64_t key) {
  std::unique_ptr<CZVCloudUploadTask> task;
  {
    std::lock_guard lock(m_lock);
    const auto found = m_tasks.find(key);
    if (found == m_tasks.end()) {
      return 1;
    }
    // Once it is out of the map, a completion that arrives later finds no running task and tells
    // the caller nothing.
    task = std::move(found->second);
    m_tasks.erase(found);
    task->Stop();
  }
  if (task->UploadId() != 0) {
    CUploadTaskManager::GetInstance()->CancelTask(task->UploadId());
  }
  const uint32_t request = task->PendingUrlRequest();
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  // An answer already on its way still arrives: the task waits for it.
  if (request != 0 && (engine == nullptr || engine->CancelTask(request) == 0)) {
    std::lock_guard lock(m_lock);
    m_cancelled.push_back(std::move(task));
  }
  return 1;
}

bool CZVCloudUploadTaskManager::HasTask(uint64_t key) const {
  std::lock_guard lock(m_lock);
  return m_tasks.count(key) != 0;
}

bool CZVCloudUploadTaskManager::ForwardProgress(void* argument) {
  auto* record = static_cast<CDownloadResult*>(argument);
  auto* task = static_cast<CZVCloudUploadTask*>(record->listener);
  // Progress that arrives after a cancel is dropped here, as Stop has cleared the mark.
  if (task == nullptr || !task->IsRunning()) {
    return true;
  }
  return task->CallerProgress().Fire(record);
}

bool CZVCloudUploadTaskManager::ForwardCompletion(void* argument) {
  const auto* record = static_cast<const CDownloadResult*>(argument);
  auto* task = static_cast<CZVCloudUploadTask*>(record->listener);
  if (task == nullptr) {
    return true;
  }
  // From here this function owns the task, which is deleted on return, after the caller's
  // delegates have fired.
  std::unique_ptr<CZVCloudUploadTask> owned = TakeRunning(task);
  if (!owned) {
    ReleaseCancelled(task);
    return true;
  }
  // The result and its stream live on this stack frame, so a caller must read them during the
  // call. The position goes back to 0 so that reading starts with the resource id, followed by the
  // dist path.
  CDownloadResult result;
  CByteStream stream(kResultStreamCapacity);
  if (owned->Succeeded()) {
    result = *record;
    stream.WriteWString(owned->GetResourceId());
    stream.WriteWString(owned->GetDistPath());
    stream.position = 0;
    result.downloader = &stream;
  } else {
    result.code = 1;
  }
  owned->CallerCompletion().Fire(&result);
  return true;
}

void CZVCloudUploadTaskManager::ReleaseCancelled(CZVCloudUploadTask* task) {
  // Declared before the lock guard and therefore destroyed after it, so the task is deleted with
  // the mutex already free. A task that is not in the list changes nothing.
  std::unique_ptr<CZVCloudUploadTask> released;
  std::lock_guard lock(m_lock);
  const auto found = std::find_if(m_cancelled.begin(), m_cancelled.end(),
                                  [task](const auto& cancelled) { return cancelled.get() == task; });
  if (found != m_cancelled.end()) {
    released = std::move(*found);
    m_cancelled.erase(found);
  }
}

// Searches by address because the record carries the task and not its key. The pointer is
// compared, not followed.
std::unique_ptr<CZVCloudUploadTask> CZVCloudUploadTaskManager::TakeRunning(CZVCloudUploadTask* task) {
  std::lock_guard lock(m_lock);
  for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
    if (it->second.get() == task) {
      std::unique_ptr<CZVCloudUploadTask> owned = std::move(it->second);
      m_tasks.erase(it);
      return owned;
    }
  }
  return nullptr;
}
