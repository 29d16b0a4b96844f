// The X window that shows one of our windows, for code that places foreign
// content inside it (the embedded browser's pages). The display backend owns
// the X windows, so it installs the lookup once it makes them; until then, and
// for a window that has none (off-screen, message-only), the answer is 0.
#pragma once

#include "platform/win/win_types.h"

using NativeWindowLookup = unsigned long (*)(HWND window);

// Any thread; the lookup itself must be safe to call from any thread.
void SetNativeWindowLookup(NativeWindowLookup lookup);
unsigned long GetNativeXWindow(HWND window);
