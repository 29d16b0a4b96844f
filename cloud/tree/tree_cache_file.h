// The file form of the tree caches (Setting\Category.dat, Setting\Chapter.dat):
// compact JSON as UTF-16LE without byte-order mark or terminator. Files of
// older versions were 8-bit text in the system code page; a file whose first
// byte is not 0 and whose second byte is 0 is taken as UTF-16, any other as
// that code page. Writing goes through a temporary file, so a failed save
// leaves the previous cache whole.
#pragma once

#include <string>

#include <json/json.h>

// False when the file is missing, unreadable or not JSON.
bool ReadTreeCacheFile(const std::wstring& path, Json::Value& root);
bool WriteTreeCacheFile(const std::wstring& path, const Json::Value& root);
