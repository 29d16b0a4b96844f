// Attribute values of the program's controls: lists of integers split by any
// one character, and colours. A malformed value yields nothing, so the
// control keeps what it had.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/win/win_types.h"

// Exactly N integers, each pair split by one character of any kind ("4,6,16,16").
template <size_t N>
std::optional<std::array<int, N>> ParseIntegers(std::wstring_view text);
std::optional<RECT> ParseFourIntegers(std::wstring_view text);
std::optional<SIZE> ParseTwoIntegers(std::wstring_view text);
// Hexadecimal ARGB or RGB (opaque), with or without a leading "#".
std::optional<DWORD> ParseSkinColor(std::wstring_view text);
