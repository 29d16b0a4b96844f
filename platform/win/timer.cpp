#include "platform/win/timer.h"

#include <algorithm>
#include <atomic>

#include "platform/win/last_error.h"
#include "platform/win/window_access.h"

using orva::win::CThreadQueue;

namespace {

constexpr UINT kLongestElapse = 0x7FFFFFFF;

// Timers without a window get ids of their own, which never collide within a thread.
std::atomic<UINT_PTR> g_nextThreadTimerId{0x7F00};

std::shared_ptr<CThreadQueue> QueueOfWindow(HWND window) {
  std::optional<orva::win::SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) {
    return nullptr;
  }
  std::shared_ptr<CThreadQueue> queue = record->queue.lock();
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  }
  return queue;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  elapse = std::clamp(elapse, USER_TIMER_MINIMUM, kLongestElapse);
  if (window == nullptr) {
    const std::shared_ptr<CThreadQueue>& queue = CThreadQueue::Current();
    // A thread timer is replaced only when the id names one this thread already has.
    if (id == 0 || !queue->KillTimer(nullptr, id)) {
      id = g_nextThreadTimerId++;
    }
    return queue->SetTimer(nullptr, id, elapse, procedure) ? id : 0;
  }
  std::shared_ptr<CThreadQueue> queue = QueueOfWindow(window);
  if (!queue || !queue->SetTimer(window, id, elapse, procedure)) {
    return 0;
  }
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  std::shared_ptr<CThreadQueue> queue = window ? QueueOfWindow(window) : CThreadQueue::Current();
  if (!queue) {
    return FALSE;
  }
  if (!queue->KillTimer(window, id)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
