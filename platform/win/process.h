// Starting, watching and ending processes.
//
// The program to start is the application name or, without one, the first
// argument of the command line. A name written the Windows way finds our file:
// backslashes are folders, a ".exe" ending is dropped when only the bare name
// exists ("bin\update.exe" starts bin/update), letters may differ in case. A
// bare name without an application name is looked for beside the running
// executable, then in the current folder, then along PATH.
//
// The child's arguments are the command line split by the Windows rules
// (command_line.h), passed as they are (no shell ever sees them). Its argv[0]
// is the started file; when an application name is given, the command line's
// first argument is dropped if it is empty (a line that begins with a blank)
// or names that same program, so " cover \"a b\"" gives {file, "cover", "a b"}.
//
// Handles: the process handle is signalled when the process ends; the thread
// handle stands for its main thread and ends with it. Exit codes are the
// child's own, TerminateProcess's code when we ended it, 128 + signal when a
// signal ended it, and 0 for a process we did not start (Linux does not tell).
// Our children are reaped as soon as they end, by a thread that watches them
// all, whether or not a handle to them is still open; the exit code stays
// with their handles. A child keeps the
// parent's environment and, unless STARTF_USESTDHANDLES gives it file or pipe
// handles (pipe.h) for them, its standard streams; no other kernel handle is
// inherited (objects are shared by name instead), so bInheritHandles changes
// nothing.
#pragma once

#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

inline constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
inline constexpr DWORD STARTF_USESTDHANDLES = 0x00000100;

inline constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
inline constexpr DWORD CREATE_UNICODE_ENVIRONMENT = 0x00000400;

inline constexpr DWORD PROCESS_TERMINATE = 0x0001;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
inline constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
inline constexpr DWORD PROCESS_ALL_ACCESS = 0x1FFFFF;

struct STARTUPINFO {
  DWORD cb = sizeof(STARTUPINFO);
  wchar_t* lpReserved = nullptr;
  wchar_t* lpDesktop = nullptr;
  wchar_t* lpTitle = nullptr;
  DWORD dwX = 0;
  DWORD dwY = 0;
  DWORD dwXSize = 0;
  DWORD dwYSize = 0;
  DWORD dwXCountChars = 0;
  DWORD dwYCountChars = 0;
  DWORD dwFillAttribute = 0;
  DWORD dwFlags = 0;
  WORD wShowWindow = 0;  // accepted: a started program decides how it shows
  WORD cbReserved2 = 0;
  BYTE* lpReserved2 = nullptr;
  HANDLE hStdInput = nullptr;
  HANDLE hStdOutput = nullptr;
  HANDLE hStdError = nullptr;
};

struct PROCESS_INFORMATION {
  HANDLE hProcess = nullptr;
  HANDLE hThread = nullptr;
  DWORD dwProcessId = 0;
  DWORD dwThreadId = 0;
};

// An environment block is not supported (ERROR_NOT_SUPPORTED); nothing in the
// program passes one. A standard handle left null keeps the parent's stream; one
// that is not a file or a pipe end fails with ERROR_INVALID_HANDLE.
BOOL CreateProcess(const wchar_t* applicationName, wchar_t* commandLine, SECURITY_ATTRIBUTES* processAttributes,
                   SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   void* environment, const wchar_t* currentDirectory, STARTUPINFO* startupInfo,
                   PROCESS_INFORMATION* processInformation);

HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
// A pseudo handle for the calling process: TerminateProcess on it ends this process.
HANDLE GetCurrentProcess();
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
DWORD GetProcessId(HANDLE process);
