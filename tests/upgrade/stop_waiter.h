// A thread of the starting program blocked on STOP. A pulse releases only a
// waiter that is blocked at that moment, so the constructor returns once the
// thread sleeps in its wait (its state in /proc), not merely once it started.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win/wait.h"

namespace orva::test {

class StopWaiter {
 public:
  explicit StopWaiter(HANDLE stop)
      : m_thread([this, stop] {
          m_tid = static_cast<pid_t>(syscall(SYS_gettid));
          m_released = WaitForSingleObject(stop, 30000) == WAIT_OBJECT_0;
          m_done = true;
        }) {
    while (m_tid == 0 || (!m_done && !Sleeping())) std::this_thread::yield();
  }
  ~StopWaiter() {
    if (m_thread.joinable()) m_thread.join();
  }
  bool Released() {
    m_thread.join();
    return m_released;
  }

 private:
  bool Sleeping() const {
    std::ifstream stat("/proc/self/task/" + std::to_string(m_tid.load()) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
  }

  std::atomic<pid_t> m_tid{0};
  std::atomic<bool> m_released{false};
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

}  // namespace orva::test
