// The connection check of the internet layer as the programs call it. A
// working local network counts as connected, as it does on Windows, even
// without a route to the internet: any interface other than loopback that is
// up and running with an address. ORVASHOW_NETWORK set to "up" or "down"
// decides instead, for tests.
#pragma once

#include "platform/win/win_types.h"

inline constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;

BOOL InternetGetConnectedState(DWORD* flags, DWORD reserved);
