// The process-wide crash filter, shaped like the unhandled-exception filter.
//
// Once a filter is set, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) on any thread calls it on that thread, on an alternate signal stack
// (threads started by CreateThread have one, and so does the thread that sets
// the filter), with an exception record: the Windows exception code for the
// signal, the faulting instruction as ExceptionAddress and, for access faults,
// the data address in ExceptionInformation[1]. ContextRecord points at the
// signal's ucontext_t. Other threads keep running meanwhile.
//
// The filter's verdict: EXCEPTION_EXECUTE_HANDLER ends the process at once
// with exit code 128 + signal (no core file); EXCEPTION_CONTINUE_SEARCH lets
// the signal take its default course; EXCEPTION_CONTINUE_EXECUTION returns to
// the faulting code. A second fault while the filter runs ends the process by
// the default action. What the filter does is up to it: WriteCrashDump below
// writes using system calls only, and starting a program (CreateProcess)
// works from the filter as long as the fault did not corrupt the heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/win_types.h"

inline constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
inline constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
inline constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
inline constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
inline constexpr DWORD STATUS_FATAL_APP_EXIT = 0x40000015;

inline constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
inline constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
inline constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

inline constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode = 0;
  DWORD ExceptionFlags = 0;
  EXCEPTION_RECORD* ExceptionRecord = nullptr;
  void* ExceptionAddress = nullptr;
  DWORD NumberParameters = 0;
  uintptr_t ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS] = {};
};

struct CONTEXT;  // the signal's ucontext_t

struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD* ExceptionRecord = nullptr;
  CONTEXT* ContextRecord = nullptr;
};

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* pointers);

// Installs the filter (null removes it) and returns the previous one.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// Writes a small text dump of the crash (signal, exception code, addresses,
// process and thread, backtrace) to a new file at `path` (Windows or Linux
// form), replacing one of that name. FALSE when the file cannot be created.
BOOL WriteCrashDump(const wchar_t* path, const EXCEPTION_POINTERS* pointers);

inline constexpr DWORD ERROR_FILE_EXISTS = 80;

// The same into a file that must not exist yet, so an earlier dump is never
// replaced: FALSE with ERROR_FILE_EXISTS when the name is taken, another last
// error when the file cannot be made. Safe inside the filter.
BOOL WriteNewCrashDump(const wchar_t* path, const EXCEPTION_POINTERS* pointers);

inline constexpr DWORD MEM_COMMIT = 0x1000;

struct MEMORY_BASIC_INFORMATION {
  void* BaseAddress = nullptr;
  void* AllocationBase = nullptr;
  DWORD AllocationProtect = 0;
  size_t RegionSize = 0;
  DWORD State = 0;
  DWORD Protect = 0;
  DWORD Type = 0;
};

// Reports the page that holds `address` (its base and size), which is what
// crash signatures are computed from; the protection fields stay 0.
size_t VirtualQuery(const void* address, MEMORY_BASIC_INFORMATION* info, size_t length);

namespace orva::win {

// Gives the calling thread an alternate signal stack, freed when it ends.
void PrepareCrashHandlingForThread();

}  // namespace orva::win
