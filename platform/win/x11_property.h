// Reading a window's properties: 32-bit ones (WM_STATE, CARDINAL, ATOM and
// WINDOW lists), which Xlib hands back as longs whatever the type's width on
// the wire, and 8-bit ones (a transfer's bytes). Xlib leaves its copy for the
// caller to free; these hand back their own.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace orva::win {

// The property's values, at most `longest`; none when the window lacks it, it
// has another type or it is not made of 32-bit items. Under the connection's
// request lock, when the connection is shared.
std::vector<long> ReadLongProperty(Display* display, Window window, Atom property, Atom type, long longest);

// The property's bytes of any type, at most `longest` 32-bit units of them,
// and the property deleted, as a receiver of a transfer does; none when it is
// absent or not made of bytes. Under the request lock, as above.
std::vector<char> TakeByteProperty(Display* display, Window window, Atom property, long longest);

}  // namespace orva::win
