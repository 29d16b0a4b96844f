// The server's own store of questions under app/userdatas/edu/uvk/questions:
// a copy request names a package folder, which is copied there whole under
// its own folder name (an existing copy is replaced).
//
// Only a package below one of the question folders is copied: the store's
// own two folders and the ones the program named at start (where its cloud
// downloads land). No link is followed on the way there or inside the
// package, so a request cannot reach a folder only the teacher may read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace questionserver {

// The copy's folder; nothing when the source is no folder below a question
// folder, goes through a link, or its name is unusable.
std::optional<std::filesystem::path> CopyIntoStore(const std::filesystem::path& appFolder,
                                                   const std::vector<std::filesystem::path>& questionFolders,
                                                   const std::string& source);

}  // namespace questionserver
