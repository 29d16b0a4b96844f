// JSON as the phones and the classroom plug-in exchange it: compact one-line
// text (UTF-8 kept as it is, a closing line feed) for the phones, and the
// phones' own JSON read back only when it is a bounded object.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <json/json.h>

// A phone's JSON for the plug-in is a short request, never a file's worth.
inline constexpr size_t kMaxPhoneJsonBytes = 64 * 1024;

std::string WritePhoneJson(const Json::Value& root);
// Nothing for a text that is too long, does not parse or is not an object.
std::optional<Json::Value> ParsePhoneJsonObject(const std::string& text);
