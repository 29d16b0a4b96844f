// The one engine through which the program's HTTP requests run.
//
// Callers on any thread add tasks and get a 32-bit id at once; up to ten worker
// threads run them (workers 0 and 1 take buffered requests only, so short API
// calls always find a worker while eight file downloads run). Results reach
// the callers' delegates on the user-interface thread by message 10025 to the
// main window, or on the worker before a main window is known.
//
// The engine owns its tasks and deletes them under the queue lock; a task a
// worker holds is never deleted by another thread, only aborted. The queue
// lock is taken before a task's lock, never after, and no engine lock is held
// during a delivery, so callbacks may call any operation. Destruction stops
// the workers (a running transfer is aborted), drops the queued tasks without
// callbacks and closes the store handles.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "core/events/http_delegate.h"
#include "net/download_result.h"
#include "net/transfer_bounds.h"
#include "net/worker_set.h"
#include "net/zv_pptdb.h"

class CHttpDownloadTask;
class IHttpTaskPolicy;

class CHttpTaskManager {
 public:
  static constexpr int kWorkerLimit = 10;
  static constexpr int kFirstStreamWorker = 2;

  static CHttpTaskManager* GetInstance();

  CHttpTaskManager();
  ~CHttpTaskManager();
  CHttpTaskManager(const CHttpTaskManager&) = delete;
  CHttpTaskManager& operator=(const CHttpTaskManager&) = delete;

  int Initialize();
  void SetMainWindow(HWND window);
  void SetPolicy(const IHttpTaskPolicy* policy) { m_policy = policy; }
  const IHttpTaskPolicy* Policy() const { return m_policy; }
  // The largest answer a buffered request holds; a longer one fails (CURLE_FILESIZE_EXCEEDED or a write error).
  void SetReplyLimit(uint64_t bytes) { m_replyLimit = bytes; }

  uint32_t AddTask(const std::wstring& host, const std::wstring& path, const std::wstring& headers,
                   const std::wstring& method, const std::string& body, int port, const CHttpDelegateBase& completion,
                   const CHttpDelegateBase& data, const CHttpDelegateBase& header, bool handOver, bool streamMode,
                   int64_t resumeOffset, void* listener);
  // 0 while the task delivers its completion (which still arrives), else 1.
  int CancelTask(uint32_t taskId);
  int SetTaskPriority(uint32_t taskId, int priority);
  int StopTask(uint32_t taskId, const CHttpDelegateBase& stopDelegate);
  int RestartTask(uint32_t taskId, int64_t resumeOffset);
  // A task waiting for a token runs again with the current bearer token.
  int ReauthorizeTask(uint32_t taskId);
  // A task waiting for a token ends: its completion reports the refusal.
  int AbandonAuthorization(uint32_t taskId);

  // Workers currently inside a run; for the tests of the worker split.
  int RunningStreamTasks() const { return m_runningStreams; }
  int PeakStreamTasks() const { return m_peakStreams; }

 private:
  void WakeWorker(bool streamMode);
  CHttpDownloadTask* TakeNextTask(int index);
  static bool CanTake(int index, const CHttpDownloadTask* task);
  void WakeForWaitingWork();
  void RunRound(int index);
  CHttpDownloadTask* FindLocked(uint32_t taskId);
  uint32_t NewTaskIdLocked();

  mutable std::mutex m_queueLock;
  std::deque<CHttpDownloadTask*> m_queue;
  std::map<uint32_t, CHttpDownloadTask*> m_tasks;
  std::mutex m_startLock;
  std::atomic<HWND> m_mainWindow{nullptr};
  ZvDBHandle m_stores[kWorkerLimit] = {};
  bool m_initialized = false;
  const IHttpTaskPolicy* m_policy = nullptr;
  std::atomic<uint64_t> m_replyLimit{kDefaultReplyLimit};
  std::mt19937 m_idSource;
  std::atomic<int> m_runningStreams{0};
  std::atomic<int> m_peakStreams{0};
  // Last, so its threads end before the rest goes.
  CWorkerSet m_workers;
};
