// Where a web control's address says its page lies inside the package folder.
#pragma once

#include <string>

// The text between "main=/" and the character before the last "sys=", in the
// host's path form; empty when the address names no page, or names one that
// is rooted or climbs out of the package.
std::wstring ToolPagePath(const std::wstring& address);
