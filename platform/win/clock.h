// Millisecond clocks and sleeping, as the Win32 calls give them. GetTickCount
// wraps modulo 2^32 like the original, so code that subtracts two readings keeps
// working across the wrap.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

DWORD GetTickCount();
uint64_t GetTickCount64();
void Sleep(DWORD milliseconds);
