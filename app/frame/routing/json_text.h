// JSON texts as the routers read and write them: parsing that reports a text
// that is no JSON, and the compact one-line form the pages and scripts take.
#pragma once

#include <optional>
#include <string>

#include <json/json.h>

std::optional<Json::Value> ParseJsonText(const std::string& text);
std::string WriteCompactJson(const Json::Value& value);
