// The message that gives a window its big and small icon (lParam: the HICON).
#pragma once

#include "platform/win/win_types.h"

inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
