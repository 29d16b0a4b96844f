/*
 * Callers queue archive jobs in a table by guid, and one worker thread moves them along. Download
 * first tries the cache; failing that it finds or creates the job and wakes the worker, which
 * copies the table in Pass and asks each job for its next step. m_lock covers the table and is
 * handed to the jobs as well, while m_wakeLock covers the flags the worker sleeps on. Download
 * only queues, so a job makes no progress until Start has run.
 */
#include "cloud/archive/zv_cloud_archive_manager.h"

#include <filesystem>
#include <vector>

#include "cloud/archive/archive_unpack.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/respack/zv_cloud_res_pack_manager.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"

CZVCloudArchiveManager::CZVCloudArchiveManager(const SArchiveKind& kind) : m_kind(kind) {}

CZVCloudArchiveManager::~CZVCloudArchiveManager() { Stop(); }

void CZVCloudArchiveManager::Start() {
  std::lock_guard lock(m_wakeLock);
  // A repeated Start does nothing while the worker is joinable. After a finished Stop, m_stopping
  // has to be cleared first, or the new thread would return at its first check.
  if (!m_worker.joinable()) {
    m_stopping = false;
    m_worker = std::thread([this] { WorkerLoop(); });
  }
}

void CZVCloudArchiveManager::Stop() {
  {
    // Setting the flag under the lock keeps the worker from testing it, missing the change and
    // sleeping through the notify. The block ends before the join because the worker needs this
    // lock to see the flag.
    std::lock_guard lock(m_wakeLock);
    m_stopping = true;
  }
  m_wake.notify_all();
  // A thread cannot join itself, so a Stop made on the worker skips the join and the loop returns
  // at its next check of m_stopping.
  if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id()) {
    m_worker.join();
  }
}

// True means the request is answered, even when unpacking failed: the delegate then gets a record
// with code 1 and Download creates no job.
bool CZVCloudArchiveManager::AnswerFromCache(const std::wstring& guid, const CHttpDelegateBase& completion,
                                             void* context, const std::wstring& tag) {
  CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
  if (!cache->IsResourceCached(guid, tag)) return false;
  const uint32_t key = cache->GetKeyByIdentifier(guid);
  const std::wstring archive = FullCachePath(cache->GetFinishedPath(key));
  const std::wstring folder = ArchivePackageFolder(archive, guid);
  CDownloadResult record;
  record.listener = context;
  if (UnpackArchive(archive, folder)) {
    std::error_code unreadable;
    const auto size = std::filesystem::file_size(ToFsPath(archive), unreadable);
    record.taskId = key ^ GetTickCount();
    // The unpack has already succeeded here, so an unreadable size is reported as 0 and does not
    // turn the answer into a failure.
    record.length = record.total = unreadable ? 0 : static_cast<int64_t>(size);
    record.progress = 1.0f;
    record.path = folder;
  } else {
    record.code = 1;
  }
  if (completion.Function() != nullptr) {
    // The record lives on this stack frame, so a delegate must not keep its pointer after Invoke
    // returns.
    std::unique_ptr<CHttpDelegateBase> copy(completion.Copy());
    copy->Invoke(&record);
  }
  return true;
}

bool CZVCloudArchiveManager::Download(const std::wstring& guid, int32_t userNumber,
                                      const CHttpDelegateBase& completion, const CHttpDelegateBase& progress,
                                      void* context, const std::wstring& tag) {
  // The guid becomes a folder name and a path segment of the platform's address.
  if (!CZVCloudResPackManager::IsSafeResourceId(guid)) return false;
  if (AnswerFromCache(guid, completion, context, tag)) return true;
  std::shared_ptr<CZVCloudArchiveJob> job;
  {
    // Lookup, replacement and AddCaller share one hold of the lock, so Pass cannot drop the entry
    // before the caller is attached. A job that is over is replaced, never reused.
    std::lock_guard lock(m_lock);
    auto& entry = m_jobs[guid];
    if (entry == nullptr || entry->IsOver()) {
      entry = std::make_shared<CZVCloudArchiveJob>(m_lock, m_kind, guid, userNumber, tag);
    }
    entry->AddCaller(completion, progress, context);
    job = entry;
  }
  Wake();
  return true;
}

// The shared_ptr keeps the job alive if Pass erases it while the caller works on it without the
// lock.
std::shared_ptr<CZVCloudArchiveJob> CZVCloudArchiveManager::Find(const std::wstring& guid) const {
  std::lock_guard lock(m_lock);
  const auto it = m_jobs.find(guid);
  return it == m_jobs.end() ? nullptr : it->second;
}

// The result is 1 whether or not the guid has a job; pausing, resuming and removing delegates do
// the same.
int CZVCloudArchiveManager::CancelJob(const std::wstring& guid) {
  if (const auto job = Find(guid)) job->Cancel();
  return 1;
}

int CZVCloudArchiveManager::PauseJob(const std::wstring& guid, const CHttpDelegateBase& onPaused) {
  if (const auto job = Find(guid)) job->Pause(onPaused);
  return 1;
}

int CZVCloudArchiveManager::ResumeJob(const std::wstring& guid) {
  if (const auto job = Find(guid)) job->Resume();
  // Pass skips paused jobs, so the wake gets a resumed job asked now and not at the next poll.
  Wake();
  return 1;
}

bool CZVCloudArchiveManager::AddJobDelegates(const std::wstring& guid, const CHttpDelegateBase& progress,
                                            const CHttpDelegateBase& completion, void* context) {
  std::lock_guard lock(m_lock);
  const auto it = m_jobs.find(guid);
  if (it == m_jobs.end() || it->second->IsOver()) return false;
  it->second->AddCaller(completion, progress, context);
  return true;
}

int CZVCloudArchiveManager::RemoveJobDelegates(const std::wstring& guid, const CHttpDelegateBase& completion,
                                               const CHttpDelegateBase* progress) {
  if (const auto job = Find(guid)) job->RemoveCaller(completion, progress);
  return 1;
}

size_t CZVCloudArchiveManager::JobCount() const {
  std::lock_guard lock(m_lock);
  return m_jobs.size();
}

void CZVCloudArchiveManager::Wake() {
  {
    std::lock_guard lock(m_wakeLock);
    // The flag stays set until the worker reads it, so a wake during a pass is kept and several
    // wakes merge into one pass.
    m_woken = true;
  }
  m_wake.notify_all();
}

void CZVCloudArchiveManager::WorkerLoop() {
  while (true) {
    {
      std::unique_lock lock(m_wakeLock);
      m_wake.wait_for(lock, m_kind.pollInterval, [this] { return m_woken || m_stopping; });
      if (m_stopping) return;
      m_woken = false;
    }
    Pass();
  }
}

void CZVCloudArchiveManager::Pass() {
  std::vector<std::shared_ptr<CZVCloudArchiveJob>> jobs;
  {
    std::lock_guard lock(m_lock);
    // Working on a copy lets the jobs request and report without m_lock held.
    for (const auto& [guid, job] : m_jobs) jobs.push_back(job);
  }
  for (const auto& job : jobs) {
    // The order matters: a paused job is neither asked nor dropped, and a job whose request
    // returns true stays without the deletion test.
    if (job->IsPaused() || job->RequestArchiveInfo() || !job->CanBeDeleted()) continue;
    std::lock_guard lock(m_lock);
    // The search goes by pointer because Download may have put a new job under the same guid since
    // the copy was made, and that one must stay.
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
      if (it->second == job) {
        m_jobs.erase(it);
        break;
      }
    }
  }
}
