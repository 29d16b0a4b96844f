// Per-thread message queues. A thread gets its queue the first time it calls
// into this layer; the queue ends with the thread, and senders still waiting on
// it then get 0 back.
//
// SendMessage on the window's own thread calls the window procedure directly.
// Across threads the sender blocks until the owning thread has run the
// procedure, and while it waits it serves messages other threads send to it, so
// two threads that send to each other never deadlock. The owning thread runs
// sent messages whenever it calls GetMessage, PeekMessage or is itself waiting
// in SendMessage. A WM_COPYDATA sent to another thread carries a copy of its
// data, so a sender whose time-out ended its wait may reuse its own at once;
// the window still gets the message, as sent. Posted messages keep their
// order. Loops nest: a GetMessage loop run inside a window procedure (a modal
// dialog) serves the same queue.
//
// Windows of other processes of the same user are reached over the runtime
// folder; only WM_COPYDATA and messages carrying plain numbers cross (see
// copy_data.h).
#pragma once

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                           DWORD_PTR* result);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// 1 for a message, 0 for WM_QUIT, -1 for a bad window filter.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// Whether the calling thread is running a message sent by another thread.
BOOL InSendMessage();
