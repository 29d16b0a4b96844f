// File mappings backed by memory (the page file, in Win32 terms), shared with
// other processes of the user by name. A named mapping lives in the runtime
// folder (named_object_file.h): it keeps its contents while any process has
// a handle or a view open, and starts zero-filled again once none has, so a
// mapping left by a crashed process never looks alive. An unnamed mapping is
// private memory of this process. A mapping over a file handle (file.h) maps
// that file: the whole file when no size is given, and a writable mapping
// larger than the file first grows the file to that size, as Windows does;
// it keeps the file open after its handle is closed, and it has no name.
// Views keep their mapping alive until UnmapViewOfFile; a view asked for
// without FILE_MAP_WRITE is read-only, and a view the address space cannot
// hold fails with ERROR_NOT_ENOUGH_MEMORY.
#pragma once

#include <cstddef>

#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;

inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

HANDLE CreateFileMapping(HANDLE file, SECURITY_ATTRIBUTES* attributes, DWORD protect, DWORD maximumSizeHigh,
                         DWORD maximumSizeLow, const wchar_t* name);
HANDLE OpenFileMapping(DWORD desiredAccess, BOOL inheritHandle, const wchar_t* name);
// `bytes` 0 maps to the end of the mapping; the offset is a multiple of the page size.
void* MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
BOOL UnmapViewOfFile(const void* view);
