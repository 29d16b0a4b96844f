// Zip archives for the pack tests, made with minizip: whole ones, and the
// hostile kinds an unpack must refuse (names that leave the folder, links and
// devices, a bomb, truncation, a bad CRC, bytes that are no zip).
#pragma once

#include <string>
#include <vector>

namespace orva::test {

struct SArchiveEntry {
  std::string name;
  std::string bytes;
  unsigned long unixMode = 0100644;  // the entry's file type and rights
};

// The archive's bytes; `folder` holds the temporary file minizip writes.
std::string MakeZip(const std::string& folder, const std::vector<SArchiveEntry>& entries);

struct SHostileArchive {
  const char* what;
  std::string bytes;
};
std::vector<SHostileArchive> HostileArchives(const std::string& folder);

}  // namespace orva::test
