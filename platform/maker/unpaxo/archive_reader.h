// Opening an archive for reading, from a file or from bytes in memory (the
// fuzz target and the tests feed archives that never touch the disk).
#pragma once

#include <unzip.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace orva::unpaxo {

// Bytes an archive is read from, with the read position; it must outlive the
// archive opened over it, since minizip reads through it until closed.
struct SMemoryArchive {
  std::string_view bytes;
  uint64_t position = 0;
};

// Null when the file or the bytes hold no zip central directory.
unzFile OpenArchiveFile(const std::filesystem::path& path);
unzFile OpenArchiveMemory(SMemoryArchive& memory);

}  // namespace orva::unpaxo
