/*
 * Starts from the built-in limits and replaces each one for which the configuration file holds a
 * positive number, scaled to bytes where the key counts megabytes.
 */
#include "platform/maker/unpaxo/archive_limits.h"

#include "core/files/profile_file.h"
#include "core/text/program_paths.h"

namespace orva::unpaxo {

namespace {

constexpr wchar_t kSection[] = L"Unpaxo";
constexpr uint64_t kMiB = 1ull << 20;

void Override(const CProfileFile& file, const wchar_t* key, uint64_t unit, uint64_t& value) {
  const int stored = file.GetInt(kSection, key, 0);
  // Widening before the product keeps it in range: 4096 under MaxEntryMB becomes 4096 * 1048576 =
  // 4294967296, more than 32 bits hold.
  if (stored > 0) value = static_cast<uint64_t>(stored) * unit;
}

}  // namespace

SArchiveLimits LoadArchiveLimits(const std::filesystem::path& programFolder) {
  SArchiveLimits limits;
  const CProfileFile file(FromFsPath(programFolder / "Setting" / "Config.ini"));
  Override(file, L"MaxEntries", 1, limits.maxEntries);
  Override(file, L"MaxEntryMB", kMiB, limits.maxEntryBytes);
  Override(file, L"MaxTotalMB", kMiB, limits.maxTotalBytes);
  Override(file, L"MaxRatio", 1, limits.maxTotalRatio);
  Override(file, L"FreeMarginMB", kMiB, limits.freeMarginBytes);
  return limits;
}

}  // namespace orva::unpaxo
