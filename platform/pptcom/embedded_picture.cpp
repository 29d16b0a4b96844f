/*
 * Loads picture files into memory and turns their bytes into padded base64 text and back. The
 * encoder and the decoder's lookup table come from one alphabet, so the two directions cannot
 * drift apart. The size bound is checked before memory is reserved, for a file as well as for
 * text.
 */
#include "platform/pptcom/embedded_picture.h"
#include "platform/pptcom/host_path.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace PowerPoint::detail {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

// Inverts the alphabet: the entry for 'B' is 1, and characters outside it hold -1.
std::array<int, 256> DecodingTable() {
  std::array<int, 256> table;
  table.fill(kNotInAlphabet);
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

}  // namespace

PictureBytes ReadEmbeddedPicture(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::path file = HostPath(path);
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > kLargestEmbeddedPicture) return nullptr;
  std::ifstream in(file, std::ios::binary);
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) return nullptr;
  return bytes;
}

std::string EmbeddedPictureText(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t left = bytes.size() - at;
    // Packs up to three bytes into 24 bits, with missing ones as zero. The two bytes 77 and 97
    // give 0x4D6100, written as "TWE=".
    const uint32_t group = (bytes[at] << 16) | (left > 1 ? bytes[at + 1] << 8 : 0) | (left > 2 ? bytes[at + 2] : 0);
    text.push_back(kAlphabet[(group >> 18) & 63]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(left > 1 ? kAlphabet[(group >> 6) & 63] : '=');
    text.push_back(left > 2 ? kAlphabet[group & 63] : '=');
  }
  return text;
}

std::optional<std::vector<uint8_t>> EmbeddedPictureFromText(const std::string& text) {
  static const std::array<int, 256> table = DecodingTable();
  // Padding can make the result up to two bytes shorter than this estimate, hence the allowance of
  // 2.
  if (text.size() % 4 != 0 || text.size() / 4 * 3 > kLargestEmbeddedPicture + 2) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  int bits = 0;
  size_t padding = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // Padding only closes the last group.
    if (c == '=' && at + 2 >= text.size()) {
      ++padding;
      continue;
    }
    const int value = table[static_cast<unsigned char>(c)];
    if (value == kNotInAlphabet || padding > 0) return std::nullopt;
    group = (group << 6) | static_cast<uint32_t>(value);
    bits += 6;
    // Over four characters the count runs 6, 12 to 4, 10 to 2, 8 to 0, which yields three bytes.
    // Bits already used shift out at the top of the group.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>((group >> bits) & 0xFF));
    }
  }
  return bytes;
}

}  // namespace PowerPoint::detail
