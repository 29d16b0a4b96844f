// Translated texts used as formats. Language data comes from outside, so a
// text's conversions are checked against the arguments the caller passes
// (%d for an int, %lld for a 64-bit integer, %ls for a wide string, each with
// optional flags and a width of up to three digits; %% for a percent sign).
// A text that does not match falls back to the shipped text; the result never
// exceeds capacity - 1 characters (the caller's buffer, terminator included).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using FormatArg = std::variant<int, int64_t, std::wstring>;

inline constexpr size_t kTextBufferChars = 260;
inline constexpr size_t kCounterBufferChars = 100;

// False (out untouched) when the conversions do not match the arguments.
bool FormatChecked(const std::wstring& format, const std::vector<FormatArg>& args, size_t capacity, std::wstring* out);
std::wstring FormatLocalized(const char* key, const std::vector<FormatArg>& args, size_t capacity = kTextBufferChars);
