// The finished-download records and their file, history.dat in the cache
// directory: magic "ZVCH", version 0x102 (0x101 still read), a count, then per
// record a flag byte (0: an identifier follows), the 32-bit key, the
// identifier, the local path and the tag as NUL-terminated UTF-8.
//
// Reading trusts nothing in the file: it stops at the first record that runs
// past the end, whatever the count says, and drops records whose path would
// lead out of the cache tree (or, for an absolute path, out of the font
// folder). Pure; the manager calls it under its own locks.
#pragma once

#include <cstdint>
#include <map>
#include <string>

inline constexpr uint32_t kHistoryMagic = 0x4843565A;  // "ZVCH"
inline constexpr uint32_t kHistoryVersion = 0x102;
inline constexpr uint32_t kHistoryOldVersion = 0x101;

struct SDownloadRecords {
  std::map<uint32_t, std::wstring> paths;
  std::map<uint32_t, std::wstring> tags;
  std::map<std::wstring, uint32_t> identifiers;
};

// Records in ascending key order, each with the first identifier (in identifier order) filed under its key.
std::string EncodeHistory(const SDownloadRecords& records);
// The records the bytes hold up to their first damage; none for a foreign or short file.
SDownloadRecords DecodeHistory(const std::string& bytes, const std::wstring& fontFolder);
