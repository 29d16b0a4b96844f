#include "updatebus/util/base64.h"

#include <cstring>

namespace utils {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char ch) {
  if (ch == '\0' || ch == '=') return -1;
  const char* at = std::strchr(kAlphabet, ch);
  return at ? static_cast<int>(at - kAlphabet) : -1;
}

}  // namespace

std::string Base64Encode(const void* bytes, uint32_t length) {
  const auto* in = static_cast<const unsigned char*>(bytes);
  std::string out;
  out.reserve((length + 2) / 3 * 4);
  for (uint32_t i = 0; i < length; i += 3) {
    const uint32_t rest = length - i;
    uint32_t group = in[i] << 16;
    if (rest > 1) group |= in[i + 1] << 8;
    if (rest > 2) group |= in[i + 2];
    out += kAlphabet[(group >> 18) & 0x3F];
    out += kAlphabet[(group >> 12) & 0x3F];
    out += rest > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out += rest > 2 ? kAlphabet[group & 0x3F] : '=';
  }
  return out;
}

std::string Base64Decode(const char* text) {
  std::string out;
  if (!text) return out;
  uint32_t group = 0;
  int count = 0;
  for (const char* at = text; ; ++at) {
    const int value = ValueOf(*at);
    if (value < 0) break;
    group = (group << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>((group >> 8) & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  if (count == 2) {
    out += static_cast<char>(group >> 4);
  } else if (count == 3) {
    out += static_cast<char>(group >> 10);
    out += static_cast<char>((group >> 2) & 0xFF);
  }
  return out;
}

}  // namespace utils
