// Extracting an archive into a folder, refusing what could harm the machine.
//
// The whole central directory is read and judged before anything is written:
// hostile names (absolute, a drive, "..", also hidden behind backslashes),
// symbolic links and special files, encrypted entries and unknown methods,
// and the entry count, declared sizes and compression ratios against the
// limits. While inflating, every entry's real size and CRC must match what
// the directory declared. Entries go into a fresh folder beside the target,
// which replaces the target only once every entry was written; so a refused,
// truncated or corrupt archive leaves the target exactly as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/maker/unpaxo/archive_limits.h"

namespace orva::unpaxo {

// An EUnpaxoCode; error gets one line on what was refused.
int UnpackArchiveFile(const std::filesystem::path& archive, const std::filesystem::path& target,
                      const SArchiveLimits& limits, std::string& error);
int UnpackArchiveBytes(std::string_view archive, const std::filesystem::path& target, const SArchiveLimits& limits,
                       std::string& error);

}  // namespace orva::unpaxo
