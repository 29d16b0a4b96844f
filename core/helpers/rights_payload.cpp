#include "core/helpers/rights_payload.h"

#include <algorithm>
#include <vector>

#include "core/hash/base64.h"

namespace {

constexpr size_t kMaxDigitCount = 5;
constexpr size_t kMaxPlainLength = 1 << 20;

bool ParseDigits(const std::string& text, size_t& value) {
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
    return false;
  }
  value = std::stoul(text);
  return true;
}

}  // namespace

std::string WrapRightsPayload(const std::string& payload, const std::string& key) {
  if (key.empty()) {
    return {};
  }
  std::string reversed(payload.rbegin(), payload.rend());
  for (size_t i = 0; i < reversed.size(); ++i) {
    reversed[i] = static_cast<char>(reversed[i] ^ key[i % key.size()]);
  }
  const std::string body = Base64EncodeBytes(reversed.data(), reversed.size());
  const std::string length = std::to_string(body.size());
  return std::to_string(length.size()) + length + body;
}

std::string UnwrapRightsPayload(const std::string& text, const std::string& key) {
  if (text.size() < 2 || key.empty() || text[0] < '0' || static_cast<size_t>(text[0] - '0') > kMaxDigitCount) {
    return {};
  }
  const size_t digits = static_cast<size_t>(text[0] - '0');
  size_t bodyLength = 0;
  size_t plainLength = 0;
  if (1 + digits > text.size() || !ParseDigits(text.substr(1, digits), bodyLength) ||
      1 + digits + bodyLength > text.size() || !ParseDigits(text.substr(1 + digits + bodyLength), plainLength) ||
      plainLength > kMaxPlainLength) {
    return {};
  }
  std::vector<uint8_t> buffer(plainLength, 0);
  size_t capacity = buffer.size();
  if (!Base64DecodeToBuffer(text.substr(1 + digits, bodyLength), buffer.data(), capacity)) {
    return {};
  }
  std::string plain;
  for (size_t i = 0; i < plainLength; ++i) {
    plain += static_cast<char>(buffer[i] ^ static_cast<uint8_t>(key[i % key.size()]));
  }
  plain = plain.c_str();
  return std::string(plain.rbegin(), plain.rend());
}
