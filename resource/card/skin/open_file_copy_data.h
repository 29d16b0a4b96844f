// Hands a file to the program's main window as the command line's file is
// handed over: copy-data 1001 (also as the message's wParam) with the path in
// UTF-16 and its terminating NUL counted, sent and waited for. Nothing is
// sent when there is no main window. UI thread.
#pragma once

#include <string>

inline constexpr unsigned kOpenFileCopyData = 1001;

bool SendOpenFileToMainWindow(const std::wstring& path);
