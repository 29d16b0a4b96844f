// MD5 (RFC 1321): the three C functions the program exports by name, the
// digest object of the user-centre client, and the digests of files and wide
// text. All stateless apart from the caller's own state record.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

extern "C" {

// The exported state: the library's MD5 context, which is the record of chaining
// words A..D, the bit count (low, high) and the block buffer.
struct md5_state_t {
  MD5_CTX context;
};

__attribute__((visibility("default"))) void md5_init(md5_state_t* state);
__attribute__((visibility("default"))) void md5_append(md5_state_t* state, const uint8_t* data, int length);
__attribute__((visibility("default"))) void md5_finish(md5_state_t* state, uint8_t digest[16]);
}

// 32 lower-case hexadecimal digits.
std::string Md5DigestToHex(const uint8_t digest[16]);
std::string Md5Hex(const void* data, size_t length);

// MD5 of the text's UTF-16LE units (two bytes each, no terminator).
std::wstring Md5OfWString(const std::wstring& text);

class CMD5 {
 public:
  explicit CMD5(const std::string& text);
  std::string ToString() const;

 private:
  uint8_t m_digest[16];
};
