// Finding, counting and ending other processes by executable name. Every call
// takes a fresh snapshot of the running processes; nothing is cached, and a
// process may start or end between the snapshot and the action. No state of
// its own: any thread may call.
//
// A name matches a process when it equals the executable's file name, or that
// name without its extension, compared without regard to letter case; a
// ".exe" ending on either side is ignored, as our executables carry none. So
// "SOFFICE" finds "soffice.bin" and "POWERPNT.EXE" finds "POWERPNT", but no
// name ever matches part of another program's name, and an empty name
// matches nothing.
#pragma once

#include <string>

#include "platform/win/win_types.h"

bool ProcessNameMatches(const std::wstring& executableName, const std::wstring& wanted);

// Kept for callers that enable it before ending processes; our processes may
// end any process of the same user without it.
void EnableDebugPrivilege();

int CountProcessesByName(const std::wstring& name);
// The whole of the process's record `name` under /proc ("stat", "cmdline"); empty
// when the process is gone or ends while it is read.
std::string ReadProcessRecord(DWORD processId, const char* name);
// A process of this teacher's desktop login: the same user, sharing this
// process's runtime folder. Another user's or another login's copies of the
// program are none of this copy's business, to count or to end.
bool IsProcessOfThisLogin(DWORD processId);
int CountProcessesOfThisLogin(const std::wstring& name);
bool IsProcessRunning(const std::wstring& name);
bool GetProcessIdByName(const std::wstring& name, DWORD& processId);
bool GetProcessImagePath(const std::wstring& name, std::wstring& path);

// Ends the matching processes of this login (only the first one met unless
// all), never the calling process; the number actually ended, so 0 means
// nothing was ended.
int KillProcessByName(const std::wstring& name, bool all);
// The same, also sparing the process that owns the off-screen browser window.
int KillProcessByNameExceptBrowser(const std::wstring& name, bool all);
// Ends the process only while it is a child of the calling process (one this
// program started and that has not been replaced by another of that number);
// true when it was ended.
bool KillChildProcess(DWORD processId);
// Ends every matching process this program started itself (its children), so
// closing one copy never ends what another copy, or the teacher, started.
int KillChildProcessesByName(const std::wstring& name);

// The still image beside an animated one (its extension replaced by "jpg"),
// made by the floating player bin\Driftvue when it is not there yet; empty when
// the player cannot be started.
std::wstring EnsureAnimatedImageThumbnail(const std::wstring& path);
