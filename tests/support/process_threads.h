// Counting this process's threads, for tests that prove a component leaves none behind.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <thread>

namespace orva::test {

inline size_t ThreadsOfThisProcess() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                           std::filesystem::directory_iterator()));
}

// A joined thread can stay listed for a moment after join returns (the kernel wakes the
// joiner before it reaps the thread), so a count may fall to its goal late but never
// rightly stays above it.
inline size_t ThreadsOnceSettledAt(size_t goal, std::chrono::milliseconds patience = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  size_t count = ThreadsOfThisProcess();
  while (count > goal && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    count = ThreadsOfThisProcess();
  }
  return count;
}

}  // namespace orva::test
