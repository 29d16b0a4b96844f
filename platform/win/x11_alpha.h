// How a window with per-pixel alpha (a tool bar over a slide show, a shadow)
// shows on an X screen, so that what it leaves clear never shows black.
//
// With a compositing manager (the owner of _NET_WM_CM_S<screen>) the window is
// an X window of a 32-bit visual with alpha: the manager blends its
// premultiplied pixels over what lies below, and only its input shape is cut
// to the pixels that are not fully clear, so the pointer reaches what shows
// through. Without one the server has no alpha to blend with: the window is
// shaped to its drawn pixels (at least half opaque), which show in their own
// colour, and everything else is no part of it.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "platform/win/display.h"

namespace orva::win {

// Whether a compositing manager runs on the display's default screen.
bool CompositingManagerRuns(Display* d);

// The display's 32-bit visual with an alpha channel and a colormap for it;
// `visual` is null when the server has none.
struct SAlphaVisual {
  Visual* visual = nullptr;
  Colormap colormap = 0;
};
SAlphaVisual FindAlphaVisual(Display* d);

// Pixels of at least this alpha are drawn where no compositing manager blends.
inline constexpr uint32_t kDrawnAlpha = 0x80;

// Banded rectangles (y, then x) covering the frame's pixels of at least `minimumAlpha`.
std::vector<XRectangle> PixelsOfAlpha(const SFrame& frame, uint32_t minimumAlpha);

// The pixels a window of the screen's own visual shows for `area` of a
// premultiplied frame: drawn pixels in their straight colour.
std::vector<uint32_t> StraightDrawnPixels(const SFrame& frame, const RECT& area);
// The pixels an alpha window shows for `area` of a frame that has no alpha of its own: all opaque.
std::vector<uint32_t> OpaquePixels(const SFrame& frame, const RECT& area);

}  // namespace orva::win
