// The office suite's own windows as window handles.
//
// The office runs in a process of its own and draws into X windows it made
// itself; the program only learns their X ids (a document's window, a frame).
// OfficeWindowHandle turns such an id into a handle that the ordinary window
// calls answer for: IsWindow and IsWindowVisible ask the X server,
// GetLastActivePopup finds a mapped window made transient for it (a modal
// office dialog), SetForegroundWindow raises it and gives it the keyboard,
// and PostMessage of WM_KEYDOWN/WM_KEYUP presses and releases the key through
// XTest, which is how a key reaches a window of another program. The handle
// is computed from the id (its high half marks the kind), so nothing is kept
// and a window the office destroyed simply stops answering.
//
// FindOfficeShowWindow finds the window that shows the office's running slide
// show: a mapped top-level window of the office (WM_CLASS naming it) that
// covers the whole screen. Without a display both find nothing.
//
// Any thread; the X connection is the layer's own and used under a lock.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

// Null for 0.
HWND OfficeWindowHandle(int64_t xWindow);
bool IsOfficeWindowHandle(HWND window);
// The X id of an office handle; 0 for any other handle.
unsigned long OfficeXWindowOf(HWND window);
HWND FindOfficeShowWindow();

namespace orva::win {

// What the window calls answer for an office handle.
BOOL OfficeWindowExists(HWND window);
BOOL OfficeWindowVisible(HWND window);
HWND OfficeLastActivePopup(HWND window);
BOOL OfficeSetForeground(HWND window);
// WM_KEYDOWN/WM_KEYUP become key events; other messages cannot reach the office.
BOOL OfficePostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace orva::win
