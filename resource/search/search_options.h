// Whether an option box of the search page may be shown. Three boxes are
// governed by [SearchOptions] of the settings file; every other box is.
#pragma once

#include <string>

bool IsSearchOptionEnabled(const std::wstring& boxName);
