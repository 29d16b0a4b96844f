// Wide text (UTF-32 wchar_t) at the edges of the drawing libraries, which
// speak UTF-8, and file names that arrive written the Windows way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orva::gfx {

// Code points that are not Unicode scalar values become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

// Backslashes separate folders in the names the program passes around.
std::filesystem::path PathFromWide(std::wstring_view name);

}  // namespace orva::gfx
