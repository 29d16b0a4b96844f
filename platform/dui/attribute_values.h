// Reading the values skin attributes carry: "l,t,r,b" rectangles, "w,h"
// sizes, "#AARRGGBB" colours, "true"/"false". A malformed value reads as
// nothing (std::nullopt) so that the caller keeps its current setting.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/win/win_types.h"

namespace DuiLib {

std::vector<LONG> ParseNumbers(std::wstring_view text);
std::optional<RECT> ParseRect(std::wstring_view text);
std::optional<SIZE> ParseSize(std::wstring_view text);
// "#RRGGBB" gets an opaque alpha; "#AARRGGBB" keeps its own; "0x" works too.
std::optional<DWORD> ParseColor(std::wstring_view text);
bool ParseBool(std::wstring_view text);
std::optional<long> ParseInt(std::wstring_view text);

}  // namespace DuiLib
