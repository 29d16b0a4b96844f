// Waiting on kernel objects: events, mutexes, waitable timers, threads and
// processes, one or several at a time, for any or for all of them.
//
// A wait sleeps on a futex change word and re-checks its objects when the word
// moves; objects that another process can change (named objects, processes)
// are also polled in short, growing slices when the wait covers several of
// them. A wait for all objects takes them together or not at all within this
// process. An invalid handle fails the wait with WAIT_FAILED and
// ERROR_INVALID_HANDLE; it never blocks.
#pragma once

#include "platform/win/win_types.h"

inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_ABANDONED_0 = WAIT_ABANDONED;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
