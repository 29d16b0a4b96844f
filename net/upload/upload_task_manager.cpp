/*
 * Queues uploads and has a small set of workers send them. AddTask enters an upload in both the
 * queue and the id map and wakes an idle worker, whose RunRound takes uploads until the queue is
 * empty. The map entry outlasts the queue entry, so an upload can still be found by its id while
 * it is being sent.
 */
#include "net/upload/upload_task_manager.h"

#include <curl/curl.h>

#include <algorithm>

#include "core/thread/singleton.h"

CUploadTaskManager* CUploadTaskManager::GetInstance() { return orva::CSingleton<CUploadTaskManager>::GetInstance(); }

CUploadTaskManager::CUploadTaskManager()
    : m_idSource(std::random_device{}()),
      m_workers(kWorkerLimit, {nullptr, [this](int) { RunRound(); }, [this] { WakeForWaitingUpload(); }}) {}

CUploadTaskManager::~CUploadTaskManager() {
  AbortEveryTaskAndJoin(m_workers, m_queueLock, m_tasks, m_mainWindow);
  for (auto& [id, task] : m_tasks) {
    delete task;
  }
}

int CUploadTaskManager::Initialize() {
  std::lock_guard lock(m_startLock);
  // Counted by libcurl: the request engine's own call and this one pair up.
  curl_global_init(CURL_GLOBAL_ALL);
  // Starts the first worker alone; another starts when WakeIdleFrom finds the first one busy.
  m_workers.Start(0);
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
    // Id, queue and map change under one lock, so no worker can take an upload that has no id yet.
    id = NewTaskIdLocked();
    task->SetTaskId(id);
    m_queue.push_back(task);
    m_tasks[id] = task;
  }
  m_workers.WakeIdleFrom(0);
  // The local id is returned because a worker may already have finished and deleted the task.
  return id;
}

CHttpUploadTask* CUploadTaskManager::TakeNextTask() {
  std::lock_guard lock(m_queueLock);
  // Higher priority first, equal ones in order of arrival. Every task has priority 10, so this
  // keeps the queue first in, first out.
  std::stable_sort(m_queue.begin(), m_queue.end(),
                   [](const CHttpUploadTask* a, const CHttpUploadTask* b) { return a->Priority() > b->Priority(); });
  if (m_queue.empty()) {
    return nullptr;
  }
  CHttpUploadTask* task = m_queue.front();
  m_queue.pop_front();
  return task;
}

void CUploadTaskManager::RunRound() {
  while (CHttpUploadTask* task = TakeNextTask()) {
    // An upload aborted before its turn is not performed, just removed and deleted below.
    if (task->MarkRunning()) {
      task->Perform();
    }
    // Held across erase and delete, so CancelTask, which takes the same lock, cannot find a task
    // that is being deleted.
    std::lock_guard lock(m_queueLock);
    auto entry = m_tasks.find(task->TaskId());
    if (entry != m_tasks.end() && entry->second == task) {
      m_tasks.erase(entry);
    }
    delete task;
    if (m_workers.Stopping()) {
      break;
    }
  }
}

// An upload added while a worker still counted as busy found no idle worker
// to wake; that worker looks again once it is idle.
void CUploadTaskManager::WakeForWaitingUpload() {
  bool waiting = false;
  {
    std::lock_guard lock(m_queueLock);
    waiting = !m_queue.empty();
  }
  if (waiting && !m_workers.Stopping()) {
    m_workers.WakeIdleFrom(0);
  }
}

int CUploadTaskManager::CancelTask(uint32_t taskId) {
  std::lock_guard lock(m_queueLock);
  CancelTaskLocked(m_tasks, m_queue, taskId);
  return 1;
}
