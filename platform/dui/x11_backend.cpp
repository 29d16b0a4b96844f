/*
 * Passes the toolkit's X window lookup on to the window layer.
 */
#include "platform/dui/x11_backend.h"

#include "platform/win/display.h"

namespace DuiLib {

unsigned long CX11Backend::XWindowOf(HWND window) const { return orva::win::NativeWindowOf(window); }

}  // namespace DuiLib
