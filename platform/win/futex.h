// The two futex operations the waits need. Words may sit in memory shared
// with other processes (named objects), so the shared forms are used.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace orva::win {

// Sleeps while the word still holds `expected`, at most `timeout`.
void FutexWait(std::atomic<uint32_t>& word, uint32_t expected, std::chrono::nanoseconds timeout);
void FutexWakeAll(std::atomic<uint32_t>& word);

}  // namespace orva::win
