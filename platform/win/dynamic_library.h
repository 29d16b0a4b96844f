// Loading the maker's libraries and our stand-ins for them by their Windows
// names.
//
// The rule: a name ending in ".dll" (any case) means the shared library
// "lib<name without .dll>.so" in the same folder, so "bin\Lessoria\ZvCefLib.dll"
// loads bin/Lessoria/libZvCefLib.so; the stand-in libraries are built with
// that name. Other names are used as written. A name without a folder is
// looked for beside the running executable only (never in the current
// folder), so a file planted elsewhere is not picked up. System libraries the
// program asks for by Windows name are not there and fail with
// ERROR_MOD_NOT_FOUND, which callers already handle.
//
// Each successful load counts; FreeLibrary unloads at the last release.
// GetModuleFileName gives the file's real path (null module: the executable).
#pragma once

#include "platform/win/win_types.h"

using FARPROC = void (*)();

inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;

HMODULE LoadLibrary(const wchar_t* fileName);
// The flags are accepted: the search above already starts at the library's own folder.
HMODULE LoadLibraryEx(const wchar_t* fileName, HANDLE reserved, DWORD flags);
FARPROC GetProcAddress(HMODULE module, const char* procName);
BOOL FreeLibrary(HMODULE module);
// Copies the path (truncated to size - 1 characters and terminated) and
// returns its length; when it did not fit, returns size with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, wchar_t* fileName, DWORD size);
