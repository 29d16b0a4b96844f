// The engine that sends local files to the cloud storage.
//
// Callers on any thread add an upload (file, upload address, remote folder)
// and get a 32-bit id at once; one of two worker threads, started when first
// needed, then sends the file in chunks (http_upload_task.h) and hands
// progress and the completion record to the caller's delegates: on the
// user-interface thread by message 10026 to the main window when the caller
// asked for the hand-over and a main window is known, else on the worker.
//
// The engine owns its uploads. The queue lock guards queue and map and is
// taken before an upload's lock, never after; no engine lock is held during a
// delivery, so delegates may add or cancel uploads. A cancelled upload that a
// worker holds is aborted there and deleted by that worker once its transfer
// has stopped. Destruction aborts what runs, drops what waits (no callbacks)
// and joins the workers.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "core/events/http_delegate.h"
#include "net/upload/http_upload_task.h"
#include "net/worker_set.h"

class CUploadTaskManager {
 public:
  static constexpr int kWorkerLimit = 2;

  static CUploadTaskManager* GetInstance();

  CUploadTaskManager();
  ~CUploadTaskManager();
  CUploadTaskManager(const CUploadTaskManager&) = delete;
  CUploadTaskManager& operator=(const CUploadTaskManager&) = delete;

  int Initialize();
  void SetMainWindow(HWND window) { m_mainWindow = window; }

  // The remote folder goes in "FilePath" when usesFilePath is set, else in "Path".
  uint32_t AddTask(const std::wstring& host, const std::wstring& path, const std::wstring& localFile,
                   const std::wstring& remoteFolder, const CHttpDelegateBase& completion,
                   const CHttpDelegateBase& progress, bool handOver, bool usesFilePath, void* listener);
  // Always 1; an unknown id is ignored.
  int CancelTask(uint32_t taskId);

 private:
  CHttpUploadTask* TakeNextTask();
  void RunRound();
  void WakeForWaitingUpload();
  uint32_t NewTaskIdLocked();

  std::mutex m_queueLock;
  std::deque<CHttpUploadTask*> m_queue;
  std::map<uint32_t, CHttpUploadTask*> m_tasks;
  std::mutex m_startLock;
  std::atomic<HWND> m_mainWindow{nullptr};
  std::mt19937 m_idSource;
  // Last, so its threads end before the rest goes.
  CWorkerSet m_workers;
};
