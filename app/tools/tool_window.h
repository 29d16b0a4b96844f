// Tool programs are reached through their main window, found by class and
// title among the user's top-level windows, and told things by copy-data
// carrying 8-bit text, with the program's main window as the sender.
#pragma once

#include <string>

#include "platform/win/win_types.h"

HWND FindToolWindow(const wchar_t* className, const wchar_t* title);
// The program's main window, null when there is none yet.
HWND ProgramMainWindow();
// Sends {code, text without its NUL}; nothing when window is null.
void SendToolCopyData(HWND window, ULONG_PTR code, const std::string& text);
