#include "tests/support/cloudsim/catalogue_files.h"

#include <zlib.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace orva::test::cloudsim {
namespace {

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  AppendBigEndian(png, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  AppendBigEndian(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                   static_cast<uInt>(typed.size()))));
}

// Bytes that open like a file of the format and carry the identifier, so no two files are alike.
std::string Filled(std::string head, const std::string& identifier, size_t size) {
  head += identifier;
  while (head.size() < size) head.push_back(static_cast<char>(head.size() * 31 % 251));
  return head;
}

std::string PackGreyPng(int width, int height) {
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back('\0');
    rows.append(static_cast<size_t>(width) * 3, static_cast<char>(0x80));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
           static_cast<uLong>(rows.size()));
  packed.resize(packedSize);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace

// Every list answer describes each of its pictures by its bytes' digest and size: packing them anew each time
// made a list of 70 pictures cost the server about 300 ms, which a real catalogue answers in a few.
std::string GreyPng(int width, int height) {
  static std::mutex lock;
  static std::map<std::pair<int, int>, std::string> packed;
  std::lock_guard guard(lock);
  auto [kept, fresh] = packed.try_emplace({width, height});
  if (fresh) kept->second = PackGreyPng(width, height);
  return kept->second;
}

SCatalogueFile CatalogueFile(const std::string& kind, const std::string& identifier, const std::string& format,
                             int index) {
  if (kind == "image") {
    const SPictureSize size = kCataloguePictureSizes[static_cast<size_t>(index) % std::size(kCataloguePictureSizes)];
    return {identifier + ".png", GreyPng(size.width, size.height)};
  }
  if (kind == "audio") return {identifier + ".mp3", Filled(std::string("ID3\x03\x00\x00", 6), identifier, 8192)};
  if (kind == "video" && format == "video/mp4") {
    return {identifier + ".mp4", Filled(std::string("\x00\x00\x00\x18" "ftypmp42", 12), identifier, 16384)};
  }
  if (kind == "flash") return {identifier + ".swf", Filled("FWS\x0a", identifier, 4096)};
  return {};
}

SBackgroundFiles BackgroundFiles(const std::string& identifier) {
  return {{identifier + "_4x3.png", GreyPng(kStandardBackgroundSize.width, kStandardBackgroundSize.height)},
          {identifier + "_16x9.png", GreyPng(kWideBackgroundSize.width, kWideBackgroundSize.height)}};
}

SCatalogueFile PosterFile(const std::string& identifier) {
  return {identifier + "_poster.png", GreyPng(kPosterSize.width, kPosterSize.height)};
}

}  // namespace orva::test::cloudsim
