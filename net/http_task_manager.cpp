#include "net/http_task_manager.h"

#include <curl/curl.h>

#include <algorithm>

#include "core/thread/singleton.h"
#include "net/http_download_task.h"
#include "net/http_task_policy.h"

CHttpTaskManager* CHttpTaskManager::GetInstance() { return orva::CSingleton<CHttpTaskManager>::GetInstance(); }

CHttpTaskManager::CHttpTaskManager()
    : m_idSource(std::random_device{}()),
      m_workers(kWorkerLimit, {[this](int index) { m_stores[index] = OpenZvDB(); },
                               [this](int index) { RunRound(index); }, [this] { WakeForWaitingWork(); }}) {}

CHttpTaskManager::~CHttpTaskManager() {
  AbortEveryTaskAndJoin(m_workers, m_queueLock, m_tasks, m_mainWindow);
  for (ZvDBHandle store : m_stores) {
    CloseZvDB(store);
  }
  for (auto& [id, task] : m_tasks) {
    delete task;
  }
  if (m_initialized) {
    ReleaseZvDBLibrary();
  }
}

int CHttpTaskManager::Initialize() {
  std::lock_guard lock(m_startLock);
  if (!m_initialized) {
    curl_global_init(CURL_GLOBAL_ALL);
    m_initialized = true;
  }
  m_workers.Start(0);
  return 1;
}

void CHttpTaskManager::SetMainWindow(HWND window) { m_mainWindow = window; }

uint32_t CHttpTaskManager::NewTaskIdLocked() {
  // Never 0 (the "not queued" answer) and never one in use, so every task
  // stays reachable by its id.
  uint32_t id = 0;
  while (id == 0 || m_tasks.count(id) != 0) {
    id = m_idSource();
  }
  return id;
}

uint32_t CHttpTaskManager::AddTask(const std::wstring& host, const std::wstring& path, const std::wstring& headers,
                                   const std::wstring& method, const std::string& body, int port,
                                   const CHttpDelegateBase& completion, const CHttpDelegateBase& data,
                                   const CHttpDelegateBase& header, bool handOver, bool streamMode,
                                   int64_t resumeOffset, void* listener) {
  auto* task = new (std::nothrow) CHttpDownloadTask(host, path, headers, method, body, port, completion, data, header,
                                                    listener);
  if (task == nullptr) {
    return 0;
  }
  if (handOver) {
    task->SetMainWindow(m_mainWindow);
  }
  task->SetStreamMode(streamMode, resumeOffset);
  uint32_t id = 0;
  {
    std::lock_guard lock(m_queueLock);
    id = NewTaskIdLocked();
    task->SetTaskId(id);
    m_queue.push_back(task);
    m_tasks[id] = task;
  }
  task->FireQueueTimeRecord();
  WakeWorker(streamMode);
  return id;
}

void CHttpTaskManager::WakeWorker(bool streamMode) { m_workers.WakeIdleFrom(streamMode ? kFirstStreamWorker : 0); }

CHttpDownloadTask* CHttpTaskManager::TakeNextTask(int index) {
  std::lock_guard lock(m_queueLock);
  // Stable, so tasks of one priority keep their order of arrival.
  std::stable_sort(m_queue.begin(), m_queue.end(),
                   [](const CHttpDownloadTask* a, const CHttpDownloadTask* b) { return a->Priority() > b->Priority(); });
  // A task parked for a token or stopped stays in the queue; it must not hide
  // the runnable ones behind it.
  auto next = std::find_if(m_queue.begin(), m_queue.end(),
                           [index](const CHttpDownloadTask* task) { return CanTake(index, task); });
  if (next == m_queue.end()) {
    return nullptr;
  }
  CHttpDownloadTask* task = *next;
  m_queue.erase(next);
  return task;
}

bool CHttpTaskManager::CanTake(int index, const CHttpDownloadTask* task) {
  return (index >= kFirstStreamWorker || !task->IsStreamMode()) && task->IsRunnable();
}

// A task added while a worker still counted as busy found no idle worker to
// wake; that worker looks again once it is idle.
void CHttpTaskManager::WakeForWaitingWork() {
  bool buffered = false;
  bool stream = false;
  {
    std::lock_guard lock(m_queueLock);
    for (const CHttpDownloadTask* task : m_queue) {
      if (task->IsRunnable()) {
        (task->IsStreamMode() ? stream : buffered) = true;
      }
    }
  }
  if (buffered) {
    WakeWorker(false);
  }
  if (stream) {
    WakeWorker(true);
  }
}

void CHttpTaskManager::RunRound(int index) {
  CHttpDownloadTask* task = TakeNextTask(index);
  if (task == nullptr) {
    return;
  }
  const bool stream = task->IsStreamMode();
  if (stream) {
    const int running = ++m_runningStreams;
    int peak = m_peakStreams;
    while (running > peak && !m_peakStreams.compare_exchange_weak(peak, running)) {
    }
  }
  task->Run(m_stores[index], SHttpTaskContext{m_policy, m_workers.StoppingFlag(), m_replyLimit});
  if (stream) {
    --m_runningStreams;
  }
  std::lock_guard lock(m_queueLock);
  if (task->TakeRequeueMark()) {
    m_queue.push_back(task);
  } else {
    m_tasks.erase(task->TaskId());
    delete task;
  }
}

CHttpDownloadTask* CHttpTaskManager::FindLocked(uint32_t taskId) {
  auto it = m_tasks.find(taskId);
  return it == m_tasks.end() ? nullptr : it->second;
}

int CHttpTaskManager::CancelTask(uint32_t taskId) {
  std::lock_guard lock(m_queueLock);
  CHttpDownloadTask* task = FindLocked(taskId);
  if (task == nullptr) {
    return 1;
  }
  if (task->IsCompleting()) {
    return 0;
  }
  CancelTaskLocked(m_tasks, m_queue, taskId);
  return 1;
}

int CHttpTaskManager::SetTaskPriority(uint32_t taskId, int priority) {
  std::lock_guard lock(m_queueLock);
  if (CHttpDownloadTask* task = FindLocked(taskId)) {
    task->SetPriority(priority);
  }
  return 1;
}

int CHttpTaskManager::StopTask(uint32_t taskId, const CHttpDelegateBase& stopDelegate) {
  std::lock_guard lock(m_queueLock);
  if (CHttpDownloadTask* task = FindLocked(taskId)) {
    task->SetPriority(-1);
    task->Stop(stopDelegate);
  }
  return 1;
}

int CHttpTaskManager::RestartTask(uint32_t taskId, int64_t resumeOffset) {
  bool found = false;
  {
    std::lock_guard lock(m_queueLock);
    if (CHttpDownloadTask* task = FindLocked(taskId)) {
      task->Restart(resumeOffset);
      found = true;
    }
  }
  if (!m_workers.WakeIdleFrom(kFirstStreamWorker) && found) {
    CHttpDownloadTask::DelegateList waiting;
    {
      std::lock_guard lock(m_queueLock);
      if (CHttpDownloadTask* task = FindLocked(taskId)) {
        waiting = task->CopyDataDelegates();
      }
    }
    CHttpDownloadTask::NotifyWaiting(waiting);
  }
  return 1;
}

int CHttpTaskManager::ReauthorizeTask(uint32_t taskId) {
  bool stream = false;
  {
    std::lock_guard lock(m_queueLock);
    CHttpDownloadTask* task = FindLocked(taskId);
    if (task == nullptr || task->IsRunnable()) {
      return 1;
    }
    task->ResetAuthorization(false, m_policy != nullptr ? m_policy->CurrentBearerToken() : std::wstring());
    stream = task->IsStreamMode();
  }
  // A buffered request may run on any worker, also 0 and 1.
  WakeWorker(stream);
  return 1;
}

int CHttpTaskManager::AbandonAuthorization(uint32_t taskId) {
  bool stream = false;
  {
    std::lock_guard lock(m_queueLock);
    CHttpDownloadTask* task = FindLocked(taskId);
    if (task == nullptr || task->IsRunnable()) {
      return 1;
    }
    task->AbandonAuthorization();
    stream = task->IsStreamMode();
  }
  WakeWorker(stream);
  return 1;
}
