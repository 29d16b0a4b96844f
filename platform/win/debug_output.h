// The debugger output: texts a program leaves for a developer who watches it,
// not for the log. With no debugger on this system they go to standard error,
// one text at a time as given (the caller supplies any line end). Any thread.
#pragma once

void OutputDebugStringA(const char* text);
void OutputDebugStringW(const wchar_t* text);
