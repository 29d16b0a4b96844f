#include "platform/win/ui_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/win/thread_identity.h"

namespace orva::win {

namespace {
std::atomic<DWORD> g_uiThread{0};
}

void MarkUiThread() { g_uiThread = GetCurrentThreadId(); }

bool IsUiThread() {
  DWORD marked = g_uiThread.load();
  // Until a thread is marked, the main thread (whose id is the process id) is the UI thread.
  return GetCurrentThreadId() == (marked != 0 ? marked : GetCurrentProcessId());
}

void AssertOnUiThread(std::source_location where) {
  if (IsUiThread()) {
    return;
  }
  std::fprintf(stderr, "%s:%u: %s runs on thread %u, but window code belongs to the UI thread\n", where.file_name(),
               static_cast<unsigned>(where.line()), where.function_name(), static_cast<unsigned>(GetCurrentThreadId()));
  std::abort();
}

}  // namespace orva::win
