// Packing a folder's contents into an archive: entries relative to the folder
// (no enclosing folder), in sorted order, folders as entries of their own so
// that empty ones survive, names in UTF-8 (flag bit 11), deflated. Symbolic
// links and special files are left out: a pack carries regular files only.
// The archive is written under a temporary name beside it and renamed over
// the target once complete, so a failed pack never leaves half an archive.
#pragma once

#include <filesystem>
#include <string>

namespace orva::unpaxo {

// sourcePattern is the folder, optionally followed by "/*" or "\*" as the
// program's callers write it. An EUnpaxoCode; error gets one line.
int PackFolder(const std::filesystem::path& archive, const std::string& sourcePattern, std::string& error);

}  // namespace orva::unpaxo
