// Waiting on kernel objects from a thread that owns windows.
//
// A window thread that simply blocked in WaitForMultipleObjects would leave
// every SendMessage addressed to it hanging, and a wait whose object is set by
// one of those messages would never end. MsgWaitForMultipleObjects serves the
// messages other threads and processes send to this thread while it waits, and
// also ends when input of the kinds in the wake mask is waiting in the queue
// (WAIT_OBJECT_0 + count); it never takes posted messages out of the queue.
#pragma once

#include "platform/win/wait.h"
#include "platform/win/win_types.h"

inline constexpr DWORD QS_KEY = 0x0001;
inline constexpr DWORD QS_MOUSEMOVE = 0x0002;
inline constexpr DWORD QS_MOUSEBUTTON = 0x0004;
inline constexpr DWORD QS_POSTMESSAGE = 0x0008;
inline constexpr DWORD QS_TIMER = 0x0010;
inline constexpr DWORD QS_PAINT = 0x0020;
inline constexpr DWORD QS_SENDMESSAGE = 0x0040;
inline constexpr DWORD QS_HOTKEY = 0x0080;
inline constexpr DWORD QS_ALLPOSTMESSAGE = 0x0100;
inline constexpr DWORD QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
inline constexpr DWORD QS_INPUT = QS_MOUSE | QS_KEY;
inline constexpr DWORD QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY;
inline constexpr DWORD QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE;

// count may be 0 (a wait for queue input or the time-out only).
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
