// The JSON bodies of the live-stream reports (40002): three string members in
// the JSON library's styled layout, members by name, three-space indent, a
// line break at the end.
#pragma once

#include <string>

namespace ZVLineWin {

std::string NotifyReport(const std::string& notification);
std::string StreamErrorReport(int code, const std::string& utf8Text);
std::string WideToUtf8(const std::wstring& text);

}  // namespace ZVLineWin
