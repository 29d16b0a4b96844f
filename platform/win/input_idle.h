// Waiting until a started program is ready for input. A program here is ready
// once it has listed a top-level window (the window table's cross-process
// list), which is what callers wait for before they look for that window.
#pragma once

#include "platform/win/kernel_types.h"
#include "platform/win/wait.h"
#include "platform/win/win_types.h"

// 0 once the process has a top-level window; WAIT_TIMEOUT when none came in
// time; WAIT_FAILED for a handle that is no process or a process that ended
// without one.
DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds);
