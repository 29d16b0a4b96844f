// The completion-port shape the phone servers are written against: finished
// I/O is queued as (key, bytes, operation, error) and one worker thread takes
// the entries in order with GetQueuedCompletionStatus. A key of kStopKey tells
// the worker to end. Any thread may post; any number may wait.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

inline constexpr uintptr_t kStopKey = uintptr_t(-1);
inline constexpr int kInfinite = -1;

struct SCompletion {
  uintptr_t key = 0;
  uint32_t bytes = 0;
  int operation = 0;
  int error = 0;  // 0, or the errno-style code of the failed operation
};

class CCompletionPort {
 public:
  void PostQueuedCompletionStatus(const SCompletion& completion);
  // False on time-out.
  bool GetQueuedCompletionStatus(SCompletion& completion, int timeoutMs = kInfinite);

 private:
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::deque<SCompletion> m_queue;
};
