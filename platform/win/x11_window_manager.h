// Whether a window manager runs on the display: one names its check window on
// the root (_NET_SUPPORTING_WM_CHECK) while it runs.
#pragma once

#include <X11/Xlib.h>

namespace orva::win {

// Under the connection's request lock, when the connection is shared.
bool WindowManagerRuns(Display* d);

}  // namespace orva::win
