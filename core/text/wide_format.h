// printf-style formatting of wide text with the conventions the program's
// format strings are written in: "%s" and "%c" take wide arguments, "%S" and
// "%C" narrow ones, "%I64d" a 64-bit number. The C library here reads "%s" in
// a wide format as a narrow string, so formats are translated before use.
#pragma once

#include <cstdarg>
#include <string>

std::wstring FormatWideV(const wchar_t* format, va_list arguments);
std::wstring FormatWide(const wchar_t* format, ...);
