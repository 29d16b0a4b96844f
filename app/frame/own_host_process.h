// Ending the presentation host and the outside players without touching the
// teacher's own: only a process this program started (one descending from
// it) is ended, never one the teacher runs beside it under the same name.
#pragma once

#include <string>

// Ends the matching processes that descend from this one (only the first met
// unless all); how many were ended.
int KillOwnProcesses(const std::wstring& name, bool all);
// The in-memory host runs inside this process; any other host was started here when it descends from this one.
bool IsOwnHostProcess(int process);
// Ends the first matching process that descends from this one; true when one was ended.
bool KillOwnHostProcess(const std::wstring& name);
// Up to `attempts` tries, `pauseMs` after each, stopping once one was ended.
bool KillOwnHostProcessWithRetries(const std::wstring& name, int attempts, int pauseMs);
