/*
 * Passes completions from posting threads to waiting ones through a locked queue, first in, first
 * out.
 */
#include "platform/net/completion_port.h"

#include <chrono>

void CCompletionPort::PostQueuedCompletionStatus(const SCompletion& completion) {
  {
    std::lock_guard lock(m_lock);
    m_queue.push_back(completion);
  }
  m_ready.notify_one();
}

bool CCompletionPort::GetQueuedCompletionStatus(SCompletion& completion, int timeoutMs) {
  std::unique_lock lock(m_lock);
  auto ready = [this] { return !m_queue.empty(); };
  if (timeoutMs == kInfinite) {
    // The predicate catches an entry queued before the wait began and ignores spurious wake-ups.
    m_ready.wait(lock, ready);
  } else if (!m_ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
    return false;
  }
  completion = m_queue.front();
  m_queue.pop_front();
  return true;
}
