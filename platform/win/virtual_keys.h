// Virtual-key codes that keyboard messages carry in wParam, with the values
// Win32 code writes.
#pragma once

#include "platform/win/win_types.h"

inline constexpr WPARAM VK_LBUTTON = 0x01;
inline constexpr WPARAM VK_BACK = 0x08;
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;  // Page Up
inline constexpr WPARAM VK_NEXT = 0x22;   // Page Down
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_NUMPAD0 = 0x60;  // VK_NUMPAD1 to VK_NUMPAD9 follow
inline constexpr WPARAM VK_NUMPAD9 = 0x69;
inline constexpr WPARAM VK_F4 = 0x73;
inline constexpr WPARAM VK_F5 = 0x74;
