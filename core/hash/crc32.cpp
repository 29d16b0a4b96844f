#include "core/hash/crc32.h"

#include <fstream>
#include <vector>

#include <libdeflate.h>

#include "core/text/program_paths.h"

namespace {

// The register before its final complement, advanced over the bytes. The
// library's routine works on finished values, hence the complements around
// it; it computes the same CRC with the processor's carry-less multiply where
// there is one, so a whole file sent to a phone costs a few milliseconds.
uint32_t Run(uint32_t crcRegister, const void* data, size_t length) {
  return ~libdeflate_crc32(~crcRegister, data, length);
}

// Reads until the block is full or the file ends; short reads are resumed.
template <typename ReadSome>
std::optional<uint32_t> CrcOfReader(ReadSome readSome) {
  std::vector<uint8_t> block(kCrc32BlockSize);
  uint32_t crcRegister = 0xFFFFFFFFu;
  for (;;) {
    size_t filled = 0;
    while (filled < block.size()) {
      const long got = readSome(block.data() + filled, block.size() - filled);
      if (got < 0) {
        return std::nullopt;
      }
      if (got == 0) {
        break;
      }
      filled += static_cast<size_t>(got);
    }
    crcRegister = Run(crcRegister, block.data(), filled);
    if (filled < block.size()) {
      return ~crcRegister;
    }
  }
}

}  // namespace

uint32_t Crc32(const void* data, size_t length) { return ~Run(0xFFFFFFFFu, data, length); }
uint32_t Crc32FirstBlock(const void* block) { return Run(0xFFFFFFFFu, block, kCrc32BlockSize); }
uint32_t Crc32NextBlock(uint32_t crcRegister, const void* block) { return Run(crcRegister, block, kCrc32BlockSize); }
uint32_t Crc32Update(uint32_t crcRegister, const void* data, size_t length) {
  return ~Run(crcRegister, data, length);
}

std::optional<uint32_t> TryGetFileCrc32(const std::wstring& path) {
  FILE* file = std::fopen(ToFsPath(path).c_str(), "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  const auto crc = CrcOfReader([file](uint8_t* into, size_t wanted) -> long {
    const size_t got = std::fread(into, 1, wanted, file);
    return got == 0 && std::ferror(file) ? -1 : static_cast<long>(got);
  });
  std::fclose(file);
  return crc;
}

uint32_t GetFileCrc32(const std::wstring& path) { return TryGetFileCrc32(path).value_or(0); }

uint32_t GetFileCrc32ByStream(const std::wstring& path) {
  std::ifstream in(ToFsPath(path), std::ios::binary);
  if (!in) {
    return 0;
  }
  return CrcOfReader([&in](uint8_t* into, size_t wanted) -> long {
           in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(wanted));
           return in.bad() ? -1 : static_cast<long>(in.gcount());
         })
      .value_or(0);
}
