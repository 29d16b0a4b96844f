// The holder of one worker thread and the interface of its body.
//
// The holder never ends its thread: each owner makes its body return (a stop
// flag, a quit request) before it destroys the holder, which then only joins.
#pragma once

#include <atomic>
#include <thread>

namespace ZVLineThreading {

class IThreadStart {
 public:
  virtual void Run() = 0;
  virtual bool CanStart() = 0;

 protected:
  ~IThreadStart() = default;
};

class CZVLineThread {
 public:
  CZVLineThread() = default;
  ~CZVLineThread();
  CZVLineThread(const CZVLineThread&) = delete;
  CZVLineThread& operator=(const CZVLineThread&) = delete;

  // True when the thread runs, already or now; a body that cannot start gets none.
  bool Start(IThreadStart* body);
  bool IsRunning() const;
  // Waits for the thread to end; the owner has asked it to.
  void Join();
  std::thread::id Id() const { return m_thread.get_id(); }

 private:
  std::thread m_thread;
  // Read by producers on other threads while the owner starts and stops.
  std::atomic<bool> m_running{false};
};

}  // namespace ZVLineThreading
