// The host's own thread, on which every application event reaches the
// connected sinks. A member that raises an event hands it over and waits until
// every sink has returned, so events arrive while the causing call is still
// running, as automation clients expect. An event raised by a sink's own call
// back into the host runs at once on this thread (the host is re-entrant).
//
// Owned by the host; the destructor stops the thread after the queued events,
// and a raise after that returns without delivering.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace PowerPoint::detail {

class CHostEventThread {
 public:
  CHostEventThread();
  ~CHostEventThread();
  CHostEventThread(const CHostEventThread&) = delete;
  CHostEventThread& operator=(const CHostEventThread&) = delete;

  bool IsCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }
  // Runs the job on the host thread and returns when it has run.
  void RunAndWait(const std::function<void()>& job);

 private:
  struct Job {
    const std::function<void()>* work;
    bool done = false;
  };
  void Loop();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_finished;
  std::deque<Job*> m_jobs;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace PowerPoint::detail
