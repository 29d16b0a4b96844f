// The handful of Win32 scalar and handle types every stand-in in platform/win speaks.
//
// Window handles and kernel handles are opaque pointer-sized values. A window
// handle encodes the process that owns it, so a value written to a file or the
// registry by one process names the same window in another. Kernel handles are
// indices into the owning process's handle table and mean nothing elsewhere.
#pragma once

#include <cstdint>

struct HWND__;
struct HINSTANCE__;
// Icons and brushes are drawing objects; their types are completed by the
// drawing layer, and declared here so window classes can name them.
struct HICON__;
struct HBRUSH__;
using HWND = HWND__*;
using HICON = HICON__*;
using HBRUSH = HBRUSH__*;
using HANDLE = void*;
using HMODULE = HINSTANCE__*;
using HINSTANCE = HINSTANCE__*;

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using SHORT = int16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = uint32_t;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

struct POINT {
  LONG x = 0;
  LONG y = 0;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
