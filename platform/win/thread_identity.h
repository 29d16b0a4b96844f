// Thread and process identities. A thread id is the kernel's (gettid), unique
// while the thread lives, so ids can be compared across the process the same way
// Win32 code does.
#pragma once

#include "platform/win/win_types.h"

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
