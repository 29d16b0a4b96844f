// Text conversions at the library's edges. On this platform the system code page is
// UTF-8, so the "ANSI" forms keep the bytes and only check that they are UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace utils {

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);  // ends at the first NUL
std::string ToUtf8(const std::wstring& text);

std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);
std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& text);  // ends at the first NUL; "" when not UTF-8

std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace utils

// Base from the prefix (0x hex, 0 octal, else decimal), clamped to int32; 0 without digits.
int32_t StringToInt(const char* text);
std::string IntToString(int32_t value);
