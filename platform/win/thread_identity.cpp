/*
 * Asks the kernel for both ids, keeping the thread's own after its first call.
 */
#include "platform/win/thread_identity.h"

#include <sys/syscall.h>
#include <unistd.h>

DWORD GetCurrentThreadId() {
  thread_local const DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
  return id;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
