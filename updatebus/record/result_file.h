// The small JSON file the host reads to learn how many tablets are still installing and
// whether a tablet is present. Written in the styled form with CR LF line ends, always
// to a temporary name first and then renamed, so a reader never sees half a file.
#pragma once

#include <string>

#include <json/json.h>

namespace assistantOrvane {

std::string StyledResultText(const Json::Value& object);  // with CR LF line ends
bool WriteResultText(const std::string& path, const std::string& text);
std::string ReadResultText(const std::string& path);  // "" when absent or unreadable
bool ParseResultText(const std::string& text, Json::Value& out);

}  // namespace assistantOrvane
