// CStartupGate: the named waitable timer that lines up copies of the program
// started close together. A copy creates it at the start of its start-up; when
// it already existed, an earlier copy is still starting and this one waits for
// it, at most 20 s. The earlier copy signals it once its own start-up has ended,
// however it ended: Release runs at the end of a full start-up, and the
// destructor on every early way out (too many copies, forwarding, a refusal),
// so no copy is ever left waiting out the whole time behind one that is gone.
//
// After a time-out, the copies that are still in their start-up (those with
// no published main window) are taken to be hung and are ended; a running
// program, with the teacher's work in it, is left alone.
//
// UI thread only, once per process.
#pragma once

#include <string>

#include "platform/win/win_types.h"

inline constexpr wchar_t kStartupTimerName[] = L"_Timer_Pavlet_New";
inline constexpr DWORD kStartupWaitMs = 20000;

class CStartupGate {
 public:
  CStartupGate() = default;
  ~CStartupGate() { Release(); }
  CStartupGate(const CStartupGate&) = delete;
  CStartupGate& operator=(const CStartupGate&) = delete;

  // Creates the timer and, behind a copy still starting, waits for it.
  // `programName` is this program's executable name, by which copies are known.
  void Enter(const std::wstring& programName, DWORD waitMs = kStartupWaitMs);
  // Signals the timer once, releasing one waiting copy, and closes it.
  void Release();

 private:
  HANDLE m_timer = nullptr;
};

// Ends the other processes of that executable name of this desktop login
// that own no top-level window of the main window's class; the number ended.
int EndCopiesStillStarting(const std::wstring& programName);
