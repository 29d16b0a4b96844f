// Anonymous pipes: a read end and a write end, each a handle of the file
// layer (file.h), so WriteFile writes and ReadFile reads them and CloseHandle
// closes each end on its own. Ends are handed to a child as its standard
// handles through CreateProcess (process.h); nothing else of this process is
// inherited. As on Windows, writing to a pipe whose readers are all gone
// fails with ERROR_BROKEN_PIPE instead of ending the process.
#pragma once

#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

// The size is a hint and may be 0. FALSE with the error when no pipe could be made.
BOOL CreatePipe(HANDLE* readPipe, HANDLE* writePipe, SECURITY_ATTRIBUTES* attributes, DWORD size);
