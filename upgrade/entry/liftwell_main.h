// The assistant's entry: one copy only (a second one brings the running
// window forward and returns), the package found in the upgrade folder, and
// the upgrade window run modally. Returns 0 on every path.
#pragma once

#include "platform/win/win_types.h"

int LiftwellWinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);
