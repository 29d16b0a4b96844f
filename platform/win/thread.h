// Threads as the Win32 calls start them: a start routine with one argument,
// optionally created suspended until ResumeThread, with an exit code and a
// handle that waits can use (signalled once the routine has returned).
//
// Threads run detached: closing the handle does not stop or join the thread;
// its owner stops it (an event, a flag) and waits on the handle, as the
// program's shutdown does. Each thread started here gets an alternate signal
// stack, so the crash filter runs even after a stack overflow. Priorities are
// accepted and remembered, not applied: the program's priorities only order
// its own background work.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

HANDLE CreateThread(SECURITY_ATTRIBUTES* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    void* parameter, DWORD creationFlags, DWORD* threadId);
// The C runtime's form; returns the thread handle as a number (0 on failure).
uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned (*start)(void*), void* argument,
                         unsigned creationFlags, unsigned* threadId);

// Returns the previous suspend count, or (DWORD)-1 on failure.
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
DWORD GetThreadId(HANDLE thread);

// A pseudo handle that means the calling thread in the calls that take a thread.
HANDLE GetCurrentThread();
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

// Names a thread for debuggers and crash dumps: (DWORD)-1 is the calling
// thread. The system keeps the first 15 bytes of the UTF-8 name.
void SetThreadName(DWORD threadId, const char* name);
