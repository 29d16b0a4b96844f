// Four decimal numbers with one separator character after each of the first
// three ("55,10,34,17"), as the list-bar skins write boxes and paddings.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win/win_types.h"

std::optional<RECT> ParseFourValues(std::wstring_view text);
