// Keys the controller presses for the host, as the teacher would: they go to
// whichever window has the keyboard when they are pressed.
#pragma once

#include "platform/win/win_types.h"

// Presses (flags 0) or releases (KEYEVENTF_KEYUP) the key, pausing briefly after it.
void PressKey(WPARAM key, DWORD flags, bool pauseAfter = true);
// Ctrl down, key down, key up, Ctrl up; with pauses between them or without.
void PressWithControl(WPARAM key, bool pauses);
// The host takes the keyboard on its own thread; on a busy machine that may
// take longer than the pause the host is given, so this waits for the focus to
// be in window or one of its children, bounded.
void WaitForKeyboardIn(HWND window);
