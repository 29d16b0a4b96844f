// The pixels an X screen shows: the root window's image over an area, which
// holds every mapped window as the server composed it. Areas beyond the root
// are cut to it; what lies outside stays black.
#pragma once

#include <X11/Xlib.h>

#include "platform/win/display.h"

namespace orva::win {

// Opaque straight ARGB, top row first; false when the server gives no image.
bool ReadXScreen(Display* d, const RECT& area, SFrame& frame);

// Writes the image's pixels, in the server's layout, into `frame` as opaque
// straight ARGB with its top-left corner at `at`; the image lies inside the frame.
void CopyXImage(XImage& image, SFrame& frame, POINT at);

}  // namespace orva::win
