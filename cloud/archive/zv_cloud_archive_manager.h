// The archive jobs of one resource kind, by guid, and the one worker that
// polls them: each pass (a wake-up or the kind's poll interval) asks every
// job that is not paused for its next step and drops the jobs that are over
// once no reply for them can still arrive. A second download of a guid whose
// job still runs joins that job, so no job is left unpolled and every caller
// hears the end. A cached archive whose tag equals the caller's (both not
// empty) is unpacked and reported at once, on the calling thread.
//
// Start runs the worker; Stop (and the destructor) wakes and joins it, so
// shutdown waits at most for the pass in progress. The lock guards the table
// and every job's marks and is never held while a job requests or reports.
// The question and courseware-object managers are this class with their kind.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "cloud/archive/zv_cloud_archive_job.h"

class CZVCloudArchiveManager {
 public:
  explicit CZVCloudArchiveManager(const SArchiveKind& kind);
  ~CZVCloudArchiveManager();
  CZVCloudArchiveManager(const CZVCloudArchiveManager&) = delete;
  CZVCloudArchiveManager& operator=(const CZVCloudArchiveManager&) = delete;

  void Start();
  void Stop();

  // The context comes back in every record's listener field. False only when
  // the guid is not one plain path segment.
  bool Download(const std::wstring& guid, int32_t userNumber, const CHttpDelegateBase& completion,
                const CHttpDelegateBase& progress, void* context, const std::wstring& tag);
  int CancelJob(const std::wstring& guid);
  int PauseJob(const std::wstring& guid, const CHttpDelegateBase& onPaused);
  int ResumeJob(const std::wstring& guid);
  // Adds a caller to the job of the guid that still runs, so it hears that job's progress and end as if it had
  // started it; false when no such job runs.
  bool AddJobDelegates(const std::wstring& guid, const CHttpDelegateBase& progress, const CHttpDelegateBase& completion,
                       void* context);
  // Detaches one caller without cancelling the job; a null progress keeps its progress delegate.
  int RemoveJobDelegates(const std::wstring& guid, const CHttpDelegateBase& completion,
                         const CHttpDelegateBase* progress);
  size_t JobCount() const;

 private:
  bool AnswerFromCache(const std::wstring& guid, const CHttpDelegateBase& completion, void* context,
                       const std::wstring& tag);
  std::shared_ptr<CZVCloudArchiveJob> Find(const std::wstring& guid) const;
  void Wake();
  void WorkerLoop();
  void Pass();

  const SArchiveKind& m_kind;
  mutable std::recursive_mutex m_lock;
  std::map<std::wstring, std::shared_ptr<CZVCloudArchiveJob>> m_jobs;
  std::mutex m_wakeLock;
  std::condition_variable m_wake;
  bool m_woken = false;
  bool m_stopping = false;
  std::thread m_worker;
};
