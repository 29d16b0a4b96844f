// Entry names of an archive judged before extraction. Both separators split
// components, since archives written on Windows use backslashes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orva::unpaxo {

// The name as a relative path with "/" between its components, "." and empty
// components dropped; nothing when it is empty, absolute, starts with a drive
// ("C:"), holds a ".." component or a NUL, or names no component at all.
std::optional<std::string> ConfinedEntryPath(std::string_view name);

}  // namespace orva::unpaxo
