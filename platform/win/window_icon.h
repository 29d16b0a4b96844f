// A window's icon: WM_SETICON with lParam the HICON. The big icon reaches the
// display (on X as _NET_WM_ICON); the pixels are read by the drawing layer,
// which makes every icon and hands its reader over before the first one exists.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/win_types.h"

inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

namespace orva::win {

// Straight ARGB pixels of an icon, top row first; false for no icon.
using IconPixelsReader = bool (*)(HICON icon, std::vector<uint32_t>& argb, SIZE& size);
void SetIconPixelsReader(IconPixelsReader reader);

// What the default window procedure does with WM_SETICON: shows a big icon
// on the display. Answers 0 (no earlier icon is kept).
LRESULT ShowWindowIcon(HWND window, WPARAM which, HICON icon);

}  // namespace orva::win
