// Where files that phones send are kept: Cache\RecvFiles under the program
// folder. A phone names its file, and that name is outside input: only a plain
// name is taken (no separator of either kind, no drive, not "." or "..", no
// control character, at most kMaxRecvFileName characters), so a received file
// never lands, and is never deleted, outside that folder.
#pragma once

#include <string>

inline constexpr size_t kMaxRecvFileName = 255;

bool IsPlainFileName(const std::wstring& name);

// The folder's path joined with the name, the folders made when missing;
// empty, and logged with `caller`, when the name is not a plain name.
std::wstring GetRecvFilePath(const std::wstring& name, const wchar_t* caller = L"GetRecvFilePath");
