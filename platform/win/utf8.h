// Wide text (UTF-32 wchar_t) to and from UTF-8, the encoding of file names,
// the registry files and everything else the stand-ins keep on disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orva::win {

// Values that are not Unicode scalar values become U+FFFD; malformed UTF-8 too.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// Writes one code point's UTF-8 bytes (at most 4) to `out` and returns how
// many; allocates nothing, so signal handlers may use it.
size_t EncodeUtf8(char32_t code, char* out);

}  // namespace orva::win
