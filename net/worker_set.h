// A fixed set of worker threads, each started when first woken and each
// running one round of its engine's work per wake.
//
// A worker counts as busy from the moment it is claimed until its round has
// ended, so one wake claims one idle worker and never a running one. After a
// round the worker counts as idle again and the engine's after-round step
// runs, so work that arrived while every worker was busy still finds one.
// Stopping wakes every worker, which then leaves without another round; the
// join serves the messages sent to a window of the joining thread, so a worker
// inside a delivery to that window can finish it.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/win_types.h"

class CWorkerSet {
 public:
  struct SRounds {
    // Runs before worker <index>'s thread starts; may be empty.
    std::function<void(int index)> prepare;
    std::function<void(int index)> run;
    // Runs on the worker once it counts as idle again.
    std::function<void()> afterRound;
  };

  CWorkerSet(int count, SRounds rounds);
  // Stops and joins what the owner has not.
  ~CWorkerSet();
  CWorkerSet(const CWorkerSet&) = delete;
  CWorkerSet& operator=(const CWorkerSet&) = delete;

  // Starts worker <index> without waking it.
  void Start(int index);
  // Claims the first idle worker from <first> on and wakes it; false when all are busy.
  bool WakeIdleFrom(int first);

  // No worker starts or begins a round from here on.
  void RaiseStop();
  bool Stopping() const { return m_stopping; }
  const std::atomic<bool>* StoppingFlag() const { return &m_stopping; }
  // Raises the stop, wakes every worker and joins them, serving <window>'s
  // deliveries meanwhile when it belongs to this thread.
  void Join(HWND window);

 private:
  struct SWorker {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool signalled = false;
    std::atomic<int> busy{0};
    std::atomic<bool> exited{false};
  };

  // False once the stop is raised.
  bool StartLocked(int index);
  void Signal(int index);
  void Loop(int index);

  const SRounds m_rounds;
  std::vector<SWorker> m_workers;
  std::mutex m_startLock;
  std::atomic<bool> m_stopping{false};
};

// Ends an engine's work: no round starts, every task is aborted so that no
// callback reaches a caller from here on (running transfers included), and the
// workers are joined. The tasks stay for the owner to delete.
template <class TaskMap>
void AbortEveryTaskAndJoin(CWorkerSet& workers, std::mutex& queueLock, TaskMap& tasks, HWND window) {
  workers.RaiseStop();
  {
    std::lock_guard lock(queueLock);
    for (auto& [id, task] : tasks) {
      task->Abort();
    }
  }
  workers.Join(window);
}

// Cancels task <taskId>, when there is one: it is aborted and its id
// forgotten. A task still queued is held by no
// worker, so it is deleted here, as nobody else will; a running one is the
// worker's to delete when its round ends. Under the queue's lock.
template <class TaskMap, class Queue>
void CancelTaskLocked(TaskMap& tasks, Queue& queue, uint32_t taskId) {
  auto entry = tasks.find(taskId);
  if (entry == tasks.end()) return;
  auto* task = entry->second;
  task->Abort();
  tasks.erase(entry);
  auto queued = std::find(queue.begin(), queue.end(), task);
  if (queued == queue.end()) return;
  queue.erase(queued);
  delete task;
}
