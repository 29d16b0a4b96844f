// The word the updater puts as the third item of the command line when it
// starts the program again: "restart" after a restart without an update
// (a language change), "success" after an update was applied. A copy started
// so replaces the copy that asked for the restart, which may still be ending.
#pragma once

#include <string>

// The third item of the command line split the shell's way, when it has exactly three.
std::wstring ReadUpdateResultWord(const std::wstring& commandLine);

// True for a command line with either of the updater's words.
bool StartedToReplaceRunningCopy(const std::wstring& commandLine);
