// The X window that shows one of our windows, for code that places foreign
// content inside it (the embedded browser's pages). The display owns the X
// windows and answers by default; a test that hosts pages in an X window of its
// own installs a lookup in its place. A window that has none (off-screen,
// message-only) answers 0.
#pragma once

#include "platform/win/win_types.h"

using NativeWindowLookup = unsigned long (*)(HWND window);

// Any thread; the lookup itself must be safe to call from any thread. Null
// gives the display's answer back.
void SetNativeWindowLookup(NativeWindowLookup lookup);
unsigned long GetNativeXWindow(HWND window);
