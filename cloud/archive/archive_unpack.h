// Unpacking a downloaded archive into its package folder through the zip
// helper, which refuses entries that would leave the folder and bounds the
// sizes it writes. Unlike the plain helper call, the wait is bounded too: a
// helper still running after the limit is ended and the unpack fails, so a
// stuck helper never holds the user-interface thread. A failed unpack leaves
// no package folder that was not there before.
#pragma once

#include <cstdint>
#include <string>

inline constexpr uint32_t kArchiveUnpackLimitMs = 120000;

// The folder beside the archive that its contents go into: "<folder of archive>\<guid>.pkg".
std::wstring ArchivePackageFolder(const std::wstring& archivePath, const std::wstring& guid);
// True when the helper ended in time with success.
bool UnpackArchive(const std::wstring& archivePath, const std::wstring& packageFolder,
                   uint32_t limitMs = kArchiveUnpackLimitMs);
