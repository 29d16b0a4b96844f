// JSON as the pages and tool programs are given it: the styled layout (keys in
// order, three-blank indents, "key" : value, a closing newline).
#pragma once

#include <string>

#include <json/json.h>

std::string WriteStyledJson(const Json::Value& root);
