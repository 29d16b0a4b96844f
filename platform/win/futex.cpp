/*
 * Sleeps and wakes on a 32-bit word through the raw futex system call. The kernel compares the
 * word with `expected` before sleeping, so a waker must change the word before it calls
 * FutexWakeAll, or a waiter may sleep on.
 */
#include "platform/win/futex.h"

#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orva::win {

namespace {

uint32_t* Address(std::atomic<uint32_t>& word) {
  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
  return reinterpret_cast<uint32_t*>(&word);
}

}  // namespace

void FutexWait(std::atomic<uint32_t>& word, uint32_t expected, std::chrono::nanoseconds timeout) {
  // Zero or less means no wait at all, not an endless one.
  if (timeout.count() <= 0) {
    return;
  }
  timespec relative{};
  // 1.5 seconds splits into tv_sec 1 and tv_nsec 500000000.
  relative.tv_sec = static_cast<time_t>(timeout.count() / 1000000000);
  relative.tv_nsec = static_cast<long>(timeout.count() % 1000000000);
  // Spurious returns (EINTR, EAGAIN) are fine: every caller re-checks its objects.
  ::syscall(SYS_futex, Address(word), FUTEX_WAIT, expected, &relative, nullptr, 0);
}

void FutexWakeAll(std::atomic<uint32_t>& word) {
  ::syscall(SYS_futex, Address(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace orva::win
