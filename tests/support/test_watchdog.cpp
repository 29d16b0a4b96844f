#include "tests/support/test_watchdog.h"

#include <cstdlib>

namespace orva::test {

CTestWatchdog::CTestWatchdog(std::chrono::seconds patience, std::function<void()> onExpiry)
    : m_thread([this, patience, onExpiry = std::move(onExpiry)] { Watch(patience, onExpiry); }) {}

CTestWatchdog::~CTestWatchdog() {
  {
    std::lock_guard hold(m_lock);
    m_finished = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void CTestWatchdog::Watch(std::chrono::seconds patience, const std::function<void()>& onExpiry) {
  std::unique_lock hold(m_lock);
  if (m_changed.wait_for(hold, patience, [this] { return m_finished; })) {
    return;
  }
  onExpiry();
  std::_Exit(kSkipExitCode);
}

}  // namespace orva::test
