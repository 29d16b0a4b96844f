// Starting the tool programs of the program's family (the unzip tool, the
// audio program, the video player). Each is started without inherited handles
// and with its first window hidden; the application is given apart from the
// command line, which therefore begins with a blank.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

// What RunHelperAndWait answers when the program could not be started, so that
// no caller reads a start that failed as the tool's success (exit code 0).
inline constexpr DWORD kHelperNotStarted = 0xFFFFFFFF;

// Starts the program, waits for it without limit and returns its exit code.
DWORD RunHelperAndWait(const std::wstring& application, const std::wstring& commandLine);
// The same with the program's arguments as they are: each reaches the program
// whole, whatever blanks or quotes it holds.
DWORD RunHelperAndWait(const std::wstring& application, const std::vector<std::wstring>& arguments);
// Starts the program and returns at once; true when it started, with its
// process id in `processId` when one is asked for.
bool StartHelperProgram(const std::wstring& application, const std::wstring& commandLine,
                        DWORD* processId = nullptr);
bool StartProgramNoArgs(const std::wstring& application);
