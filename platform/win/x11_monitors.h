// The monitors of an X display as XRandR reports them: those of the outputs
// and any the desktop defined over parts of the screen, the primary one
// first; the whole screen when it reports none.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/win/display.h"

namespace orva::win {

std::vector<SMonitor> ReadXMonitors(Display* d);

}  // namespace orva::win
