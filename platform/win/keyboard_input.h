// Keyboard input of the window layer: keys typed on the display and keys that
// the program presses itself with keybd_event reach windows the same way, as
// WM_KEYDOWN/WM_KEYUP (WM_SYSKEYDOWN/WM_SYSKEYUP while Alt is held) posted to
// the window that has the keyboard: the focus window when it lies inside the
// foreground window, else the foreground window itself. A key already queued
// follows the focus to another window of its top-level window until its thread
// takes it: keys typed straight after a click into an edit reach the edit.
//
// Two views of the keys' state, as on Windows:
//  - GetAsyncKeyState: the keyboard as it is now, for the whole process;
//  - GetKeyState: the keyboard as the calling thread last saw it, updated as
//    the thread takes key messages from its queue. A handler of F5 thus sees
//    Shift as it was when F5 was pressed, even if Shift has been released
//    since, and modifiers pressed before a key are kept for its handler.
// Every key message a thread takes counts, also one a test posted itself.
// Both views may be read from any thread.
#pragma once

#include "platform/win/message_queue.h"
#include "platform/win/win_types.h"

inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;

inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_CAPITAL = 0x14;

// Presses (flags 0) or releases (KEYEVENTF_KEYUP) a key for the window that has
// the keyboard; with no such window the key only changes the state.
void keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo);

// Bit 0x8000 while the key is down, bit 1 toggled by each press (Caps Lock).
SHORT GetKeyState(int virtualKey);

namespace orva::win {

// The window that keys go to now; null when no window has the keyboard.
HWND KeyboardTarget();
// A display saw a key go down or up: the process-wide state follows.
void NoteKeyInput(WPARAM virtualKey, bool down);
// The process-wide state of one key: true while it is down.
bool IsKeyDown(int virtualKey);
// The calling thread took msg from its queue: a key of the keyboard goes to
// the focus as it is now, when that lies in the top-level window the key was
// posted to and belongs to this thread; key messages update the thread's view.
void NoteRetrievedMessage(MSG& msg);

}  // namespace orva::win
