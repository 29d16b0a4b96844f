#include "platform/win/message_wait.h"

#include <algorithm>
#include <optional>

#include "platform/win/clock.h"
#include "platform/win/thread_queue.h"
#include "platform/win/wait.h"

namespace {

// Kernel objects do not wake a message queue, so the objects are looked at
// again after slices that start short (a set event is usually seen at once)
// and grow to a bound that keeps a long wait cheap.
constexpr uint64_t kFirstSliceMs = 1;
constexpr uint64_t kLongestSliceMs = 16;

constexpr DWORD kQueuedInput = QS_ALLEVENTS | QS_ALLPOSTMESSAGE;

bool QueuedInputWaiting(orva::win::CThreadQueue& queue, DWORD wakeMask) {
  if ((wakeMask & kQueuedInput) == 0) {
    return false;
  }
  MSG msg;
  return queue.Take(&msg, orva::win::SMessageFilter{}, false);
}

}  // namespace

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  auto& queue = *orva::win::CThreadQueue::Current();
  std::optional<uint64_t> deadline;
  if (milliseconds != INFINITE) {
    deadline = GetTickCount64() + milliseconds;
  }
  uint64_t slice = kFirstSliceMs;
  for (;;) {
    queue.ClearWake();
    queue.ServeSentMessages();
    if (count > 0) {
      DWORD result = WaitForMultipleObjects(count, handles, waitAll, 0);
      if (result != WAIT_TIMEOUT) {
        return result;
      }
    }
    if (QueuedInputWaiting(queue, wakeMask)) {
      return WAIT_OBJECT_0 + count;
    }
    uint64_t now = GetTickCount64();
    if (deadline && now >= *deadline) {
      return WAIT_TIMEOUT;
    }
    std::optional<uint64_t> until = deadline;
    if (count > 0) {
      until = std::min(deadline.value_or(UINT64_MAX), now + slice);
      slice = std::min(slice * 2, kLongestSliceMs);
    }
    queue.Wait(until, (wakeMask & QS_TIMER) != 0, -1);
  }
}
