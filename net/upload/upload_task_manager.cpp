#include "net/upload/upload_task_manager.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

#include "platform/win/message_queue.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"

CUploadTaskManager* CUploadTaskManager::GetInstance() {
  static CUploadTaskManager instance;
  return &instance;
}

CUploadTaskManager::CUploadTaskManager() : m_idSource(std::random_device{}()) {}

CUploadTaskManager::~CUploadTaskManager() {
  m_stopping = true;
  {
    std::lock_guard lock(m_queueLock);
    for (auto& [id, task] : m_tasks) {
      task->Abort();
    }
  }
  for (SWorker& worker : m_workers) {
    {
      std::lock_guard lock(worker.mutex);
      worker.signalled = true;
    }
    worker.wake.notify_one();
  }
  // A worker may be inside a delivery sent to the main window; when that
  // window belongs to this thread, joining without serving it would wait for ever.
  const HWND window = m_mainWindow;
  const bool servesDeliveries = window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  for (SWorker& worker : m_workers) {
    if (worker.thread.joinable()) {
      while (servesDeliveries && !worker.exited) {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      worker.thread.join();
    }
  }
  for (auto& [id, task] : m_tasks) {
    delete task;
  }
}

int CUploadTaskManager::Initialize() {
  std::lock_guard lock(m_startLock);
  // Counted by libcurl: the request engine's own call and this one pair up.
  curl_global_init(CURL_GLOBAL_ALL);
  if (!m_workers[0].thread.joinable()) {
    m_workers[0].thread = std::thread(&CUploadTaskManager::WorkerLoop, this, 0);
  }
  return 1;
}

uint32_t CUploadTaskManager::NewTaskIdLocked() {
  // Never 0 (the "not queued" answer) and never one in use, so every upload
  // stays reachable by its id.
  uint32_t id = 0;
  while (id == 0 || m_tasks.count(id) != 0) {
    id = m_idSource();
  }
  return id;
}

uint32_t CUploadTaskManager::AddTask(const std::wstring& host, const std::wstring& path,
                                     const std::wstring& localFile, const std::wstring& remoteFolder,
                                     const CHttpDelegateBase& completion, const CHttpDelegateBase& progress,
                                     bool handOver, bool usesFilePath, void* listener) {
  auto* task = new (std::nothrow)
      CHttpUploadTask(host, path, localFile, remoteFolder, completion, progress, usesFilePath, listener);
  if (task == nullptr) {
    return 0;
  }
  if (handOver) {
    task->SetMainWindow(m_mainWindow);
  }
  uint32_t id = 0;
  {
    std::lock_guard lock(m_queueLock);
    id = NewTaskIdLocked();
    task->SetTaskId(id);
    m_queue.push_back(task);
    m_tasks[id] = task;
  }
  WakeIdleWorker();
  return id;
}

int CUploadTaskManager::FindIdleWorker() {
  for (int index = 0; index < kWorkerLimit; ++index) {
    int idle = 0;
    if (m_workers[index].busy.compare_exchange_strong(idle, 1)) {
      return index;
    }
  }
  return -1;
}

void CUploadTaskManager::Signal(int index) {
  SWorker& worker = m_workers[index];
  {
    std::lock_guard lock(m_startLock);
    if (m_stopping) {
      return;
    }
    if (!worker.thread.joinable()) {
      worker.thread = std::thread(&CUploadTaskManager::WorkerLoop, this, index);
    }
  }
  {
    std::lock_guard lock(worker.mutex);
    worker.signalled = true;
  }
  worker.wake.notify_one();
}

void CUploadTaskManager::WakeIdleWorker() {
  const int index = FindIdleWorker();
  if (index >= 0) {
    Signal(index);
  }
}

CHttpUploadTask* CUploadTaskManager::TakeNextTask() {
  std::lock_guard lock(m_queueLock);
  std::stable_sort(m_queue.begin(), m_queue.end(),
                   [](const CHttpUploadTask* a, const CHttpUploadTask* b) { return a->Priority() > b->Priority(); });
  if (m_queue.empty()) {
    return nullptr;
  }
  CHttpUploadTask* task = m_queue.front();
  m_queue.pop_front();
  return task;
}

void CUploadTaskManager::WorkerLoop(int index) {
  SWorker& worker = m_workers[index];
  for (;;) {
    {
      std::unique_lock lock(worker.mutex);
      worker.wake.wait(lock, [&] { return worker.signalled; });
      worker.signalled = false;
    }
    if (m_stopping) {
      worker.exited = true;
      return;
    }
    while (CHttpUploadTask* task = TakeNextTask()) {
      if (task->MarkRunning()) {
        task->Perform();
      }
      std::lock_guard lock(m_queueLock);
      auto entry = m_tasks.find(task->TaskId());
      if (entry != m_tasks.end() && entry->second == task) {
        m_tasks.erase(entry);
      }
      delete task;
      if (m_stopping) {
        break;
      }
    }
    worker.busy = 0;
    // An upload added while this worker still counted as busy found no idle
    // worker to wake; look again now that this one is idle.
    bool waiting = false;
    {
      std::lock_guard lock(m_queueLock);
      waiting = !m_queue.empty();
    }
    if (waiting && !m_stopping) {
      WakeIdleWorker();
    }
  }
}

int CUploadTaskManager::CancelTask(uint32_t taskId) {
  std::lock_guard lock(m_queueLock);
  auto entry = m_tasks.find(taskId);
  if (entry == m_tasks.end()) {
    return 1;
  }
  CHttpUploadTask* task = entry->second;
  task->Abort();
  m_tasks.erase(entry);
  auto queued = std::find(m_queue.begin(), m_queue.end(), task);
  if (queued != m_queue.end()) {
    // Held by no worker: nobody else will delete it.
    m_queue.erase(queued);
    delete task;
  }
  return 1;
}
