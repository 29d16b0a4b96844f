#include "audioline/sonmesh/pending_count.h"

namespace ZVLineWin {

void CPendingCount::Increment() {
  std::lock_guard lock(m_mutex);
  ++m_pending;
}

void CPendingCount::Decrement() {
  std::lock_guard lock(m_mutex);
  if (--m_pending == 0) {
    m_none.notify_all();
  }
}

void CPendingCount::WaitForNone() {
  std::unique_lock lock(m_mutex);
  m_none.wait(lock, [this] { return m_pending <= 0; });
}

int CPendingCount::Value() {
  std::lock_guard lock(m_mutex);
  return m_pending;
}

}  // namespace ZVLineWin
