// The registry: three roots (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE), each a file-backed tree shared by the user's processes
// (registry_store.h). Key and value names ignore case and keep it. The calls
// return Win32 error codes and leave the last error alone, like the originals.
//
// Byte counts (cbData) count the caller's memory: a text value of n
// characters with its terminator is (n + 1) * sizeof(wchar_t) bytes, which is
// what sizeof(buffer) and (wcslen(s) + 1) * sizeof(wchar_t) give. A text value
// is stored with exactly the characters it was given, terminator or not. When
// a query's buffer has room to spare after a text value that was stored
// without a terminator, a terminator is added there (not counted in cbData),
// so a reader never runs past the value.
//
// Access: a key opened without KEY_SET_VALUE cannot be changed through that
// handle, one without KEY_QUERY_VALUE cannot be read (ERROR_ACCESS_DENIED).
// A handle whose key was deleted fails with ERROR_KEY_DELETED.
#pragma once

#include <cstdint>

#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegCreateKeyEx(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* keyClass, DWORD options,
                    REGSAM desired, SECURITY_ATTRIBUTES* security, HKEY* result, DWORD* disposition);
LONG RegOpenKeyEx(HKEY key, const wchar_t* subKey, DWORD options, REGSAM desired, HKEY* result);
LONG RegCloseKey(HKEY key);

LONG RegQueryValueEx(HKEY key, const wchar_t* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* cbData);
LONG RegSetValueEx(HKEY key, const wchar_t* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD cbData);
LONG RegDeleteValue(HKEY key, const wchar_t* valueName);

// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, const wchar_t* subKey);
// Deletes a key with everything below it.
LSTATUS SHDeleteKey(HKEY key, const wchar_t* subKey);

// Subkeys in name order; `cchName` counts characters with the terminator.
LONG RegEnumKey(HKEY key, DWORD index, wchar_t* name, DWORD cchName);
LONG RegEnumKeyEx(HKEY key, DWORD index, wchar_t* name, DWORD* cchName, DWORD* reserved, wchar_t* keyClass,
                  DWORD* cchClass, FILETIME* lastWriteTime);
// Values in the order they were first set.
LONG RegEnumValue(HKEY key, DWORD index, wchar_t* valueName, DWORD* cchValueName, DWORD* reserved, DWORD* type,
                  BYTE* data, DWORD* cbData);
