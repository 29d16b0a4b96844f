// The WM_COPYDATA codes between the program and the main program's window.
#pragma once

#include "platform/win/win_types.h"

namespace ZVLineWin {

// In.
inline constexpr DWORD kCommandPause = 3001;
inline constexpr DWORD kCommandResume = 3002;
inline constexpr DWORD kCommandStop = 3003;
inline constexpr DWORD kCommandStart = 3004;
inline constexpr DWORD kCommandLiveClientState = 3005;

// Out.
inline constexpr DWORD kReportLiveText = 40001;
inline constexpr DWORD kReportLiveNotify = 40002;
inline constexpr DWORD kReportLiveText100 = 40003;
inline constexpr DWORD kReportAmrEvent = 40004;

}  // namespace ZVLineWin
