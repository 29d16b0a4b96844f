// Ends a test that has hung on something outside it (an office that stopped
// answering, typically): after its patience the watchdog runs the owner's
// clean-up, which ends what hung and says so, and ends the test's process as
// skipped (the suite's skip code), so one hang cannot stretch a whole run past
// its time. A test that ends in time destroys the watchdog, which then does
// nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orva::test {

class CTestWatchdog {
 public:
  static constexpr int kSkipExitCode = 77;

  CTestWatchdog(std::chrono::seconds patience, std::function<void()> onExpiry);
  ~CTestWatchdog();
  CTestWatchdog(const CTestWatchdog&) = delete;
  CTestWatchdog& operator=(const CTestWatchdog&) = delete;

 private:
  void Watch(std::chrono::seconds patience, const std::function<void()>& onExpiry);

  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_finished = false;
  std::thread m_thread;
};

}  // namespace orva::test
