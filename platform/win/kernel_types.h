// Structures the kernel calls share: security attributes (accepted; objects are
// private to the user anyway), 64-bit integers in two halves, and file times.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

struct SECURITY_ATTRIBUTES {
  DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
  void* lpSecurityDescriptor = nullptr;
  BOOL bInheritHandle = FALSE;
};

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  int64_t QuadPart;
};

struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};

// The longest path the Win32 calls take in fixed buffers, in characters.
inline constexpr DWORD MAX_PATH = 260;

// What a waited-on object, a thread or a process reports while it is still running.
inline constexpr DWORD STILL_ACTIVE = 259;

// Access rights are accepted and not enforced: every named object lives in the
// user's private runtime folder, so every process that can name it may use it.
inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD STANDARD_RIGHTS_REQUIRED = 0x000F0000;
