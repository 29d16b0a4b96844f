// How a window with per-pixel alpha (a tool bar over a slide show, a shadow)
// shows on an X screen, so that what it leaves clear never shows black.
//
// With a compositing manager (x11_compositing_watch.h) the window is an X
// window of a 32-bit visual with alpha: the manager blends its premultiplied
// pixels over what lies below, and only its input shape is cut to the pixels
// that are not fully clear, so the pointer reaches what shows through. Without
// one the server has no alpha to blend with: the window is an X window of the
// screen's own visual cut to those same pixels, which show composed over what
// lies below them (x11_backdrops.h); where it is fully clear, what lies below
// shows as it is.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "platform/win/display.h"

namespace orva::win {

// The display's 32-bit visual with an alpha channel and a colormap for it;
// `visual` is null when the server has none.
struct SAlphaVisual {
  Visual* visual = nullptr;
  Colormap colormap = 0;
};
SAlphaVisual FindAlphaVisual(Display* d);

// Banded rectangles (y, then x) covering the frame's pixels of at least `minimumAlpha`.
std::vector<XRectangle> PixelsOfAlpha(const SFrame& frame, uint32_t minimumAlpha);

// The pixels an alpha window shows for `area` of a frame that has no alpha of its own: all opaque.
std::vector<uint32_t> OpaquePixels(const SFrame& frame, const RECT& area);

}  // namespace orva::win
