// The debugger output: texts a program leaves for a developer who watches it,
// not for the log. With no debugger on this system they go to standard error,
// one text at a time as given (the caller supplies any line end). Any thread.
#pragma once

#include <functional>
#include <string>

void OutputDebugStringA(const char* text);
void OutputDebugStringW(const wchar_t* text);

// While a sink is installed every text goes to it, whole, instead of to
// standard error; tests read the developer's lines this way. An empty sink
// restores standard error. The sink is called on the writing thread.
using DebugOutputSink = std::function<void(const std::string& text)>;
void SetDebugOutputSink(DebugOutputSink sink);
