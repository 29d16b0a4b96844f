// A one-word lock for the logger and its rotator: cheap when free, and a contended
// taker backs off by sleeping rather than spinning hot. Not re-entrant, not fair.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace utils {

class SpinLock {
 public:
  void lock() {
    while (m_word.fetch_or(1, std::memory_order_acquire) & 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
  }
  void unlock() { m_word.store(0, std::memory_order_release); }

 private:
  std::atomic<uint32_t> m_word{0};
};

}  // namespace utils
