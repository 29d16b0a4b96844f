// Running a toolkit window modally over the program's main window: created as
// a popup owned by the main window, titled with its window class name, at the
// default position and size, then served by its own modal loop.
#pragma once

#include "platform/dui/window_wnd.h"

// Creates the window first only when it has no system window yet; the modal result.
UINT ShowModalOnMainWindow(DuiLib::CWindowWnd& window);
// Always creates the window first.
UINT ShowModalOwnedByMainWindow(DuiLib::CWindowWnd& window);
