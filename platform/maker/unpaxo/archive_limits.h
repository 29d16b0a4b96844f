// The bounds an archive must keep before anything of it is written. They are
// settings of the program folder's Setting/Config.ini, section [Unpaxo]
// (MaxEntries, MaxEntryMB, MaxTotalMB, MaxRatio); a missing or non-positive
// value keeps its default. The defaults are far above any real pack (a pack
// holds a presentation and its media, already compressed) and far below what
// a bomb unfolds to.
#pragma once

#include <cstdint>
#include <filesystem>

namespace orva::unpaxo {

struct SArchiveLimits {
  uint64_t maxEntries = 20000;
  uint64_t maxEntryBytes = 4ull << 30;   // 4 GiB
  uint64_t maxTotalBytes = 16ull << 30;  // 16 GiB
  // Uncompressed size over compressed size; checked for entries past ratioFloorBytes,
  // since a small file of one repeated byte compresses very well and harms no one.
  uint64_t maxRatio = 200;
  uint64_t ratioFloorBytes = 1ull << 20;
};

// The limits stored under the program folder, defaults where nothing is stored.
SArchiveLimits LoadArchiveLimits(const std::filesystem::path& programFolder);

}  // namespace orva::unpaxo
