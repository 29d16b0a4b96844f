// A first-in first-out queue of background jobs, served one at a time by a
// worker thread of its own.
//
// The worker starts with the first job added while none runs and ends itself
// when it finds the queue empty, in the same locked step, so a job added at
// that moment either meets a worker that will take it or starts a new one. A
// job stays in the id map from its addition until the worker's turn after it
// ran, so a cancel by id reaches it while it waits and while it runs; the
// runner and the cancel meet under the queue's lock (WithJob).
//
// The queue owns the worker thread: starting a new worker joins the one that
// ended, and destruction drops the jobs not yet started and joins the worker
// after the job it runs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

template <typename Job>
class CJobQueue {
 public:
  using Runner = std::function<void(Job&)>;

  explicit CJobQueue(Runner runner) : m_runner(std::move(runner)) {}
  CJobQueue(const CJobQueue&) = delete;
  CJobQueue& operator=(const CJobQueue&) = delete;
  ~CJobQueue() {
    {
      std::lock_guard held(m_lock);
      m_stopping = true;
      m_queue.clear();
    }
    if (m_worker.joinable()) m_worker.join();
  }

  void Add(uint32_t id, std::unique_ptr<Job> job) {
    std::lock_guard held(m_lock);
    if (m_stopping) return;
    m_queue.push_back(job.get());
    m_jobs.emplace(id, std::move(job));
    if (m_running) return;
    // The last worker found the queue empty under this lock and only returns now.
    if (m_worker.joinable()) m_worker.join();
    m_running = true;
    m_worker = std::thread([this] { Work(); });
  }

  // Calls change(job) under the queue's lock; false when the id is not held.
  template <typename Change>
  bool WithJob(uint32_t id, Change change) {
    std::lock_guard held(m_lock);
    auto it = m_jobs.find(id);
    if (it == m_jobs.end()) return false;
    change(*it->second);
    return true;
  }

 private:
  void Work() {
    Job* done = nullptr;
    for (;;) {
      Job* next = nullptr;
      {
        std::lock_guard held(m_lock);
        if (done != nullptr) std::erase_if(m_jobs, [done](const auto& entry) { return entry.second.get() == done; });
        if (m_queue.empty()) {
          m_running = false;
          return;
        }
        next = m_queue.front();
        m_queue.pop_front();
      }
      m_runner(*next);
      done = next;
    }
  }

  const Runner m_runner;
  std::mutex m_lock;
  std::deque<Job*> m_queue;
  std::map<uint32_t, std::unique_ptr<Job>> m_jobs;
  bool m_running = false;
  bool m_stopping = false;
  std::thread m_worker;
};
