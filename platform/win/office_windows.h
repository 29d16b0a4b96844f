// The office suite's own windows as window handles.
//
// The office runs in a process of its own and draws into X windows it made
// itself; the program only learns their X ids (a document's window, a frame).
// OfficeWindowHandle turns such an id into a handle that the ordinary window
// calls answer for: IsWindow and IsWindowVisible ask the X server,
// GetLastActivePopup finds a mapped window made transient for it (a modal
// office dialog), SetForegroundWindow raises it and gives it the keyboard,
// GetWindowRect gives where its X window lies on the screen (so
// MonitorFromWindow answers the monitor it shows on) and GetClientRect its
// size, and PostMessage of WM_KEYDOWN/WM_KEYUP presses and releases the key through
// XTest, which is how a key reaches a window of another program; WM_NULL sends
// its window a client message that the office drops, which wakes the office's
// loop as a posted WM_NULL wakes a thread's: work the office was asked for by
// another thread then runs at once. The handle
// is computed from the id (its high half marks the kind), and a window the
// office destroyed simply stops answering.
//
// An office window can also be taken into one of our windows, as the frame
// takes the host's document window in: SetParent reparents its X window under
// the parent's X window, MoveWindow then places it in the parent's client
// area, ShowWindow maps or unmaps it and SetWindowLong(GWL_STYLE) keeps the
// style asked for (its visible bit maps or unmaps). Only what the X server
// cannot say is kept: the parent and the style the program gave each window,
// forgotten with the window. Without a display these calls fail.
//
// FindOfficeShowWindow finds the window that shows the office's running slide
// show: the office's window (WM_CLASS naming it) in a mapped top-level window
// that covers a whole monitor, the show's or any other; under a window manager
// the top-level window is the manager's frame around it. Without a display it
// finds nothing.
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
// Screen coordinates, wherever its X window lies in the tree (a window manager's frame, one of our windows).
BOOL OfficeWindowRect(HWND window, RECT* rect);
HWND OfficeLastActivePopup(HWND window);
BOOL OfficeSetForeground(HWND window);
// WM_KEYDOWN/WM_KEYUP become key events, WM_NULL wakes the office's loop; other messages cannot reach the office.
BOOL OfficePostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The previous parent; null with ERROR_SUCCESS for the desktop, null with an
// error when the window or the parent's X window is missing.
HWND OfficeSetParent(HWND window, HWND parent);
HWND OfficeParent(HWND window);
BOOL OfficeMoveWindow(HWND window, int x, int y, int width, int height);
// Whether it was visible before.
BOOL OfficeShowWindow(HWND window, int command);
LONG_PTR OfficeWindowStyle(HWND window);
// The previous style.
LONG_PTR OfficeSetWindowStyle(HWND window, LONG_PTR style);

}  // namespace orva::win
