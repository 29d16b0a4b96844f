// The bounds an archive must keep before anything of it is written. They are
// settings of the program folder's Setting/Config.ini, section [Unpaxo]
// (MaxEntries, MaxEntryMB, MaxTotalMB, MaxRatio, FreeMarginMB); a missing or
// non-positive value keeps its default. The defaults are far above any real
// pack (a pack holds a presentation and its media) and far below what a bomb
// unfolds to.
#pragma once

#include <cstdint>
#include <filesystem>

namespace orva::unpaxo {

struct SArchiveLimits {
  uint64_t maxEntries = 20000;
  // A lesson's recording may pass 4 GiB; the packer writes such files with zip64 sizes.
  uint64_t maxEntryBytes = 8ull << 30;   // 8 GiB
  uint64_t maxTotalBytes = 16ull << 30;  // 16 GiB
  // All entries' sizes together over the archive's own size. Deflate unfolds
  // at most about 1032 times, so every honest archive stays below this; only
  // entries that share their data, or lie about it, pass it.
  uint64_t maxTotalRatio = 1100;
  // What the unpack leaves free on the target's file system, at the least.
  uint64_t freeMarginBytes = 1ull << 30;  // 1 GiB
};

// The limits stored under the program folder, defaults where nothing is stored.
SArchiveLimits LoadArchiveLimits(const std::filesystem::path& programFolder);

}  // namespace orva::unpaxo
