// Small archives for tests, written with minizip as any zip tool would write
// them, with control over what a hostile archive lies about.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orva::test {

struct SArchiveEntry {
  std::string name;
  std::string data;
  unsigned mode = S_IFREG | 0644;  // Unix mode, kept in the entry's attributes
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The archive's bytes; deflated unless stored is asked for.
inline std::string BuildArchive(const std::filesystem::path& scratch, const std::vector<SArchiveEntry>& entries,
                                bool stored = false) {
  zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
  for (const SArchiveEntry& entry : entries) {
    zip_fileinfo info{};
    info.external_fa = static_cast<uLong>(entry.mode) << 16;
    zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                            (3 << 8) | 20, 1 << 11, 0);
    zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return ReadBytes(scratch);
}

}  // namespace orva::test
