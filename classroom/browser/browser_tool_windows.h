// The classroom's three browser windows as the frame and the tool tiles reach
// them: start-up registers their hosts' classes and installs them in their slots.
#pragma once

#include "platform/win/win_types.h"

void InstallBrowserToolWindows(HINSTANCE instance);
