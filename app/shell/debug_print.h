// Three small process-wide helpers of the application object: the developer's
// printer (DebugPrint: one line to the debugger output, any thread, each call
// with a buffer of its own), the bounded formatter of registry key paths, and
// the skin configuration record the program-path functions make sure of.
// Formats follow wide_format.h: "%s" takes a wide string.
#pragma once

#include <cstddef>

inline constexpr size_t kDebugPrintUnits = 524288;
inline constexpr size_t kKeyPathUnits = 261;

// Formats the text, cut at 524286 characters (what a 1 MiB buffer leaves), and adds a line feed.
void DebugPrint(const wchar_t* format, ...);
// Sends the debugger output to the debug log channel, one log line for each
// line of a text (a text without a line end is a line too); standard error
// gets it only when the developer asks (debug_output.h).
void RouteDebugOutputToLog();
// Formats into the caller's buffer of kKeyPathUnits wide characters, cut to fit.
void FormatKeyPath(wchar_t* buffer, const wchar_t* format, ...);
// Makes the skin configuration record (the bytes 0 and 1) once; never freed.
void EnsureSkinConfig();
