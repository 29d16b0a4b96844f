// The mouse cursor the program asks for: the system's standard shapes by
// their IDC_ numbers, and one current cursor for the process, which the UI
// thread sets (the wait cursor while a long step runs, the one before it
// afterwards). The shape is the program's state; the displays keep showing
// their own pointer. Any thread may call these.
#pragma once

#include "platform/win/window.h"

inline const wchar_t* const IDC_ARROW = reinterpret_cast<const wchar_t*>(32512);
inline const wchar_t* const IDC_WAIT = reinterpret_cast<const wchar_t*>(32514);
inline const wchar_t* const IDC_SIZEALL = reinterpret_cast<const wchar_t*>(32646);

// A standard shape (instance null); null for a name that is none of them.
HCURSOR LoadCursor(HINSTANCE instance, const wchar_t* name);
// Makes the cursor current and answers the one it replaced.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// The wait cursor for the lifetime of the object; the cursor before it comes back however the scope ends.
class CWaitCursor {
 public:
  CWaitCursor() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~CWaitCursor() { SetCursor(m_previous); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  HCURSOR m_previous;
};
