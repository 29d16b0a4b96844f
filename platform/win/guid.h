// Class and format identifiers, laid out as the Windows GUID so that values
// written in the usual {XXXXXXXX-XXXX-...} form read the same here.
#pragma once

#include <cstring>

#include "platform/win/win_types.h"

struct GUID {
  DWORD Data1 = 0;
  WORD Data2 = 0;
  WORD Data3 = 0;
  BYTE Data4[8] = {};

  friend bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
};
using CLSID = GUID;

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }
