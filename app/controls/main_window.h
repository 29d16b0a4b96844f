// The application's main window, which boxes and toasts are owned by and
// report to; null before the frame exists.
#pragma once

#include "platform/win/win_types.h"

HWND ApplicationMainWindow();
