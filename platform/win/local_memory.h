// Local memory blocks, as the calls that hand memory to their caller return
// it (protected data, split command lines): the caller frees with LocalFree.
#pragma once

#include <cstddef>

#include "platform/win/win_types.h"

using HLOCAL = void*;

inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

HLOCAL LocalAlloc(UINT flags, size_t bytes);
// Returns null on success, as the Win32 call does.
HLOCAL LocalFree(HLOCAL memory);
