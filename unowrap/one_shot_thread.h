// A thread made for one callback into the main program, so that the office's
// notification returns before the main program is called. Each thread frees
// itself when its work returns; none is joined. The library counts the threads
// in flight so that Shutdown can wait for them before it tears the office down.
#pragma once

#include <chrono>

#include <osl/thread.hxx>

namespace UNO {

class COneShotThread : public osl::Thread {
 public:
  // Starts the thread (created suspended, then resumed). When no thread can be
  // made the work is dropped and the object freed.
  static void Start(COneShotThread* thread);
  // Waits until no one-shot thread runs, at most for the timeout.
  static bool WaitIdle(std::chrono::milliseconds timeout);

 protected:
  virtual void Work() = 0;

 private:
  void SAL_CALL run() override;
  void SAL_CALL onTerminated() override;
};

}  // namespace UNO
