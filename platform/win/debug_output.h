// The debugger output: texts a program leaves for a developer who watches it.
// With no debugger on this system they go to the sink the program installed
// (its log), and to standard error only while the developer asked for them
// there (ORVASHOW_DEBUG_OUTPUT set to anything but "" or "0"), each text then
// ending a line of its own, so a teacher's terminal stays quiet. Any thread.
#pragma once

#include <functional>
#include <string>

void OutputDebugStringA(const char* text);
void OutputDebugStringW(const wchar_t* text);

// While a sink is installed every text goes to it, whole, as given (the
// caller supplies any line end). An empty sink leaves only standard error.
// The sink is called on the writing thread.
using DebugOutputSink = std::function<void(const std::string& text)>;
void SetDebugOutputSink(DebugOutputSink sink);
