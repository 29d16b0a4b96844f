// The server's own store of questions under app/userdatas/edu/uvk/questions:
// a copy request names a package folder, which is copied there whole under
// its own folder name (an existing copy is replaced).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace questionserver {

// The copy's folder; nothing when the source is no folder or its name is unusable.
std::optional<std::filesystem::path> CopyIntoStore(const std::filesystem::path& appFolder, const std::string& source);

}  // namespace questionserver
