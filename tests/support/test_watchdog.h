// Ends a test that has run past its bound (an office that stopped answering, a
// wait on a child that never came): the watchdog prints the stacks of all the
// process's threads, so the report shows where the test hung, runs the owner's
// clean-up, which ends what hung and says so, ends the processes the test
// started (one left running keeps the run waiting on its output), and ends the
// test's process as failed, so one hang cannot stretch a whole run past its
// time. A test that ends in time destroys the watchdog, which then does nothing.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orva::test {

class CTestWatchdog {
 public:
  static constexpr int kFailExitCode = 1;

  CTestWatchdog(std::chrono::seconds patience, std::function<void()> onExpiry);
  ~CTestWatchdog();
  CTestWatchdog(const CTestWatchdog&) = delete;
  CTestWatchdog& operator=(const CTestWatchdog&) = delete;

 private:
  // What the watching thread waits on. A forked child (a death test's) inherits
  // it mid-wait but not the thread: the child leaves it alone, as destroying a
  // condition that a thread of another process waits on never returns.
  struct SWatch {
    std::mutex lock;
    std::condition_variable changed;
    bool finished = false;
    std::thread thread;
  };
  static void Watch(SWatch& watch, std::chrono::seconds patience, const std::function<void()>& onExpiry);

  pid_t m_owner;
  SWatch* m_watch;
};

// Prints the stacks of every thread of this process through the debugger.
void PrintAllThreadStacks();

// Watches every test of the program, its suite's set-up and tear-down and the
// program's end, each against the program's bound: ORVA_TEST_BOUND_SECONDS, or
// kDefaultTestBound, well inside the run's own time-out for one test.
inline constexpr std::chrono::seconds kDefaultTestBound{120};
void BoundEveryTest();

}  // namespace orva::test
