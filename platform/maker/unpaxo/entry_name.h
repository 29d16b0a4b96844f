// Entry names of an archive judged before extraction. Both separators split
// components, since archives written on Windows use backslashes. A name is
// UTF-8 when its entry says so (flag bit 11); tools on Chinese Windows write
// names in the ANSI code page 936 without that flag.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orva::unpaxo {

// The name as a relative path with "/" between its components, "." and empty
// components dropped; nothing when it is empty, absolute, starts with a drive
// ("C:"), holds a ".." component or a NUL, or names no component at all.
std::optional<std::string> ConfinedEntryPath(std::string_view name);

// The stored name in UTF-8: checked as UTF-8 when utf8 is set, else decoded
// from code page 936; nothing when its bytes are not text of that encoding.
std::optional<std::string> DecodedEntryName(std::string_view stored, bool utf8);

}  // namespace orva::unpaxo
