// One thread of the program's own that finishes work the office hands over
// inside its own calls. The office waits for such a callback to return while
// holding its own locks, and a worker inside the controller lock may be
// waiting for the office: a callback that waited for that lock would never
// return. So the callback queues its work here and returns at once; the work
// runs in queue order and may take the lock.
//
// One per process (Instance); the thread starts with the first job and is
// stopped and joined by Stop, after the jobs queued before, which every office
// controller calls as it goes, since the jobs name it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class COfficeCallbackThread {
 public:
  static COfficeCallbackThread& Instance();
  ~COfficeCallbackThread() { Stop(); }

  // False once stopped: the job is dropped.
  bool Post(std::function<void()> job);
  // Runs what is queued, then ends the thread; later posts start it again.
  void Stop();

 private:
  void Run();

  std::mutex m_lock;
  std::condition_variable m_changed;
  std::deque<std::function<void()>> m_jobs;
  bool m_stopping = false;
  std::thread m_thread;
};
