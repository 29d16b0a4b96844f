// Command lines and links as they go to the log: a link can carry a session
// token or a key in its query, so the value of every query parameter is
// replaced by "…" and only the names stay, enough to tell what was asked.
#pragma once

#include <string>

inline constexpr wchar_t kMaskedValue[] = L"\u2026";

// A query starts at '?' and a value at '=' inside it; a value runs to the
// next '&', blank or quote, and a blank or quote ends the query.
std::wstring MaskQueryValues(const std::wstring& text);

// Writes the format with the masked text as its one "%s" to the local log.
void LogCommandLine(const wchar_t* format, const std::wstring& text);
