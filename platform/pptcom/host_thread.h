// The host's own thread: it owns the host's windows, runs their messages, and
// raises every application event to the connected sinks. A member that raises
// an event hands it over and waits until every sink has returned, so events
// arrive while the causing call is still running, as automation clients
// expect; while it waits, the caller still serves messages sent to its own
// windows, so a sink may send to the caller's windows without a deadlock. A
// job started by code already on this thread (a sink calling back into the
// host) runs at once.
//
// Owned by the host; the destructor ends the thread after the jobs already
// handed over, and a job handed over after that is dropped. A host that ends
// on this thread itself drops the jobs still queued.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win/win_types.h"

namespace PowerPoint::detail {

class CHostThread {
 public:
  CHostThread();
  ~CHostThread();
  CHostThread(const CHostThread&) = delete;
  CHostThread& operator=(const CHostThread&) = delete;

  bool IsCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }
  // Runs the job on the host thread and returns when it has run.
  void RunAndWait(const std::function<void()>& job);
  // Runs the job on the host thread later; for work nobody waits for.
  void Post(std::function<void()> job);

 private:
  struct Job;
  // What the thread itself uses, shared so that it outlives this object when
  // the object goes while the thread is still finishing a job.
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = false;
    bool stopping = false;
    bool abandoned = false;  // the host ended on this thread: queued jobs are dropped
    DWORD threadId = 0;
  };
  static void Loop(Shared& shared);
  static bool IsStopping(Shared& shared);
  static bool IsAbandoned(Shared& shared);
  bool Hand(Job* job);

  std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
  std::thread m_thread;
};

}  // namespace PowerPoint::detail
