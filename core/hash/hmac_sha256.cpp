#include "core/hash/hmac_sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

std::array<uint8_t, 32> HmacSha256(const void* key, size_t keyLength, const void* data, size_t dataLength) {
  std::array<uint8_t, 32> code{};
  unsigned int length = 0;
  HMAC(EVP_sha256(), key, static_cast<int>(keyLength), static_cast<const unsigned char*>(data), dataLength,
       code.data(), &length);
  return code;
}

std::string HmacSha256ToString(const std::string& key, const std::string& data) {
  const std::array<uint8_t, 32> code = HmacSha256(key.data(), key.size(), data.data(), data.size());
  return std::string(code.begin(), code.end());
}
