// Snapshots of the user-visible processes and of one process's modules, read
// from /proc when the snapshot is taken and walked with the First/Next calls.
//
// A process's szExeFile is its executable's file name ("update", as our
// programs carry no ".exe"), or, where the executable cannot be read (another
// user's process, a kernel thread), the name the kernel keeps for it. A module
// walk lists the executable first, then every shared library it has mapped.
// Entries whose dwSize is smaller than the structure are refused, like the
// system does, so a caller that forgot to set it learns at once.
#pragma once

#include <cstdint>

#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

inline constexpr DWORD TH32CS_SNAPPROCESS = 0x00000002;
inline constexpr DWORD TH32CS_SNAPMODULE = 0x00000008;
inline constexpr DWORD TH32CS_SNAPMODULE32 = 0x00000010;
inline constexpr DWORD MAX_MODULE_NAME32 = 255;

struct PROCESSENTRY32 {
  DWORD dwSize = 0;
  DWORD cntUsage = 0;
  DWORD th32ProcessID = 0;
  uintptr_t th32DefaultHeapID = 0;
  DWORD th32ModuleID = 0;
  DWORD cntThreads = 0;
  DWORD th32ParentProcessID = 0;
  LONG pcPriClassBase = 0;
  DWORD dwFlags = 0;
  wchar_t szExeFile[MAX_PATH] = {};
};

struct MODULEENTRY32 {
  DWORD dwSize = 0;
  DWORD th32ModuleID = 0;
  DWORD th32ProcessID = 0;
  DWORD GlblcntUsage = 0;
  DWORD ProccntUsage = 0;
  BYTE* modBaseAddr = nullptr;
  DWORD modBaseSize = 0;
  HMODULE hModule = nullptr;
  wchar_t szModule[MAX_MODULE_NAME32 + 1] = {};
  wchar_t szExePath[MAX_PATH] = {};
};

// INVALID_HANDLE_VALUE on failure (a module snapshot of a process we may not read).
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry);
BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry);
BOOL Module32First(HANDLE snapshot, MODULEENTRY32* entry);
BOOL Module32Next(HANDLE snapshot, MODULEENTRY32* entry);
