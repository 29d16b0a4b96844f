// Virtual-key codes that keyboard messages carry in wParam, with the values
// Win32 code writes.
#pragma once

#include "platform/win/win_types.h"

inline constexpr WPARAM VK_LBUTTON = 0x01;
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_F4 = 0x73;
inline constexpr WPARAM VK_F5 = 0x74;
