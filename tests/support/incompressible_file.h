// A file of seeded random bytes, which deflate about as badly as a real video
// does: what the pack benchmarks fill their lessons with.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace orva::test {

inline void WriteIncompressibleFile(const std::filesystem::path& path, size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::ofstream out(path, std::ios::binary);
  std::string chunk(1 << 20, '\0');
  for (size_t written = 0; written < bytes; written += chunk.size()) {
    for (char& c : chunk) c = static_cast<char>(random() & 0xFF);
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
}

}  // namespace orva::test
