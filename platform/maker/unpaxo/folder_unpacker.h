// Extracting an archive into a folder, refusing what could harm the machine.
//
// The whole central directory is read and judged before anything is written:
// names that do not decode, hostile names (absolute, a drive, "..", also
// hidden behind backslashes), symbolic links and special files, encrypted
// entries and unknown methods, entries whose data overlap, and the entry
// count and sizes against the limits: each entry, all of them together, their
// ratio to the archive's size and the free space of the target's disk. While
// inflating no entry may pass its recorded size, and its real size and CRC
// must match it. Entries go into a fresh folder beside the target, which
// replaces the target only once every entry was written; so a refused,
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
