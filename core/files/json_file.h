// Reading a JSON document from a file as the settings and module lists are
// kept: a file of 10 bytes or less counts as missing, a leading UTF-8
// byte-order mark is skipped, comments are accepted.
#pragma once

#include <string>

#include <json/json.h>

// False (root left null) when the file is missing, too short or does not parse.
bool ReadJsonFile(const std::wstring& path, Json::Value& root);

// Parses text with comments allowed; false (root null) when it does not parse.
bool ParseJsonText(const std::string& text, Json::Value& root);
