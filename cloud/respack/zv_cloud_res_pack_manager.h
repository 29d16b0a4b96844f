// The resource packs being fetched, by resource id, and the one worker that
// looks at every job once a second (zv_cloud_res_pack.h): it asks for the
// archive state of a job that waits, ends a job not ready within the ready
// limit with code 1, and deletes jobs that are done unless they are kept.
//
// The cloud initialisation starts the worker; Stop (and the destructor)
// wakes and joins it, so shutdown waits at most for the pass in progress. The
// lock guards the map and every job's marks; the worker holds it only to read
// and change them, never while it queues a request or a job is deleted.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "cloud/respack/zv_cloud_res_pack.h"
#include "core/events/http_delegate.h"

class CZVCloudResPackManager {
 public:
  static constexpr std::chrono::milliseconds kReadyLimit{std::chrono::minutes(10)};
  static constexpr std::chrono::milliseconds kPassInterval{1000};

  static CZVCloudResPackManager* GetInstance();

  explicit CZVCloudResPackManager(std::chrono::milliseconds readyLimit = kReadyLimit);
  ~CZVCloudResPackManager();
  CZVCloudResPackManager(const CZVCloudResPackManager&) = delete;
  CZVCloudResPackManager& operator=(const CZVCloudResPackManager&) = delete;

  void Start();
  void Stop();

  // False when refused: the id is not one plain path segment, the kind has no
  // archives, or a job for the id is still there.
  bool AddJob(const SResPackJob& job, const CHttpDelegateBase& progress, const CHttpDelegateBase& completion);
  size_t JobCount() const;

  // "", ".", "..", separators, ":" and control characters are refused.
  static bool IsSafeResourceId(const std::wstring& resourceId);

 private:
  void WorkerLoop();
  void Pass();

  const std::chrono::milliseconds m_readyLimit;
  mutable std::recursive_mutex m_lock;
  std::map<std::wstring, std::shared_ptr<CZVCloudResPack>> m_jobs;
  std::mutex m_wakeLock;
  std::condition_variable m_wake;
  bool m_woken = false;
  bool m_stopping = false;
  std::thread m_worker;
};
