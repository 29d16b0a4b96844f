// The compact JSON line the statistics and font-count services read: no
// blanks, texts as UTF-8 (not escaped), one line feed at the end.
#pragma once

#include <json/json.h>

#include <string>

std::string CompactJsonLine(const Json::Value& value);
