// Splitting, trimming, searching and replacing of wide text, a fixed-form UTC
// time stamp and a busy wait. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pieces between occurrences of one character: empty pieces between adjacent
// separators and before a leading one are kept, a trailing separator adds none.
std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t separator);
// The same with a separator string; an empty separator gives the whole text.
std::vector<std::wstring> SplitStringBySeparator(const std::wstring& text, const std::wstring& separator);

// Removes leading and trailing blanks (U+0020 only) in place.
std::wstring& TrimSpaces(std::wstring& text);
// Copies without leading / trailing white space (U+0009..U+000D and U+0020).
std::wstring TrimLeftSpaces(std::wstring text);
std::wstring TrimRightSpaces(std::wstring text);

// First occurrence of pattern in text, folding only ASCII letters; null when none.
const wchar_t* FindNoCase(const wchar_t* text, const wchar_t* pattern);

// Replaces every occurrence in one left-to-right pass; replaced text is not searched again.
std::wstring& ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to);
// Replaces the first occurrence again and again until none is left. Ends even when
// the replacement holds the search text (it then stops after one pass).
std::wstring& ReplaceAllRepeated(std::wstring& text, const std::wstring& from, const std::wstring& to);

// "%Y-%m-%dT%H:%M:%S.000+0000" in UTC; empty when the time cannot be converted.
std::wstring FormatIsoTimestamp(int64_t secondsSince1970);

// Spins on the processor clock for at least the given milliseconds.
void WaitMilliseconds(int milliseconds);
