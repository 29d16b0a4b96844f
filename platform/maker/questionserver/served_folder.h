// The files the server hands out: only regular files below its app/ folder.
// A request path is refused when it holds "..", a backslash, a NUL, an
// encoded separator or dot (the raw target is checked before decoding), or
// when the file it names resolves, through links, to a place outside the
// folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace questionserver {

// The file to serve for a request (its raw target and its decoded path);
// nothing when refused or absent.
std::optional<std::filesystem::path> ResolveServedFile(const std::filesystem::path& root, const std::string& target,
                                                       const std::string& decodedPath);

}  // namespace questionserver
