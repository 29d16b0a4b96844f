// Registration of the two controls the program puts on slides (the browser
// control of the course player and the video control of the VR player) for the
// bitness of the installed presentation application. The manager runs
// RegisterCefActiveX once on a thread of its own at start; g_bPowerPoint64 is
// a plain flag that thread writes and others read. regsvr32 is started hidden
// and not waited for, so a failing registration is not seen.
#pragma once

#include <atomic>
#include <string>

class CPPTController;

// True when the presentation application's executable is a 64-bit image.
extern std::atomic<bool> g_bPowerPoint64;

// Decides g_bPowerPoint64 from the executable that controller names (or, when
// it names none, the running host process); false on a 32-bit machine.
void DecidePowerPoint64(CPPTController* controller);

// The registration thread's body: decide the bitness through controller, then
// register the browser control and the video control.
void RegisterCefActiveX(CPPTController* controller);

// Registers the VR player's video control; with detectWith the bitness is
// decided again first, without it the last decision stands. Always 1.
int RegisterVideoActiveX(CPPTController* detectWith);

// "regsvr32.exe \"<file>\" /s", started hidden when the file exists.
bool RegisterControlFile(const std::wstring& file);
