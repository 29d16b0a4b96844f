#include "core/hash/md5.h"

#include <openssl/evp.h>

#include "core/text/string_convert.h"

namespace {

std::string ToHex(const uint8_t* bytes, size_t count) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < count; ++i) {
    hex += kHex[bytes[i] >> 4];
    hex += kHex[bytes[i] & 0x0F];
  }
  return hex;
}

void LibraryMd5(const void* data, size_t length, uint8_t digest[16]) {
  unsigned int size = 16;
  EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr);
}

}  // namespace

extern "C" void md5_init(md5_state_t* state) { MD5_Init(&state->context); }

extern "C" void md5_append(md5_state_t* state, const uint8_t* data, int length) {
  if (length > 0) {
    MD5_Update(&state->context, data, static_cast<size_t>(length));
  }
}

extern "C" void md5_finish(md5_state_t* state, uint8_t digest[16]) { MD5_Final(digest, &state->context); }

std::string Md5DigestToHex(const uint8_t digest[16]) { return ToHex(digest, 16); }

std::string Md5Hex(const void* data, size_t length) {
  uint8_t digest[16];
  LibraryMd5(data, length, digest);
  return Md5DigestToHex(digest);
}

std::wstring Md5OfWString(const std::wstring& text) {
  std::string bytes;
  for (const char16_t unit : WideToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return Utf8ToWide(Md5Hex(bytes.data(), bytes.size()));
}

CMD5::CMD5(const std::string& text) { LibraryMd5(text.data(), text.size(), m_digest); }

std::string CMD5::ToString() const { return Md5DigestToHex(m_digest); }
