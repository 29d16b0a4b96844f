#include "core/hash/base64.h"

#include <openssl/bio.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kSkip = 0xFF;
constexpr uint8_t kPadding = 0xFE;

constexpr std::array<uint8_t, 256> BuildDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) {
    entry = kSkip;
  }
  for (uint8_t i = 0; i < 64; ++i) {
    table[static_cast<uint8_t>(kAlphabet[i])] = i;
  }
  table['='] = kPadding;
  return table;
}

constexpr std::array<uint8_t, 256> kDecodeTable = BuildDecodeTable();

}  // namespace

bool Base64Encode(const void* data, std::string& out, size_t length) {
  out.assign(4 * ((length + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      static_cast<const unsigned char*>(data), static_cast<int>(length));
  out.resize(static_cast<size_t>(written));
  return true;
}

std::string Base64EncodeBytes(const void* data, size_t length) {
  std::string out;
  Base64Encode(data, out, length);
  return out;
}

bool Base64DecodeToBuffer(const std::string& text, uint8_t* buffer, size_t& inOutLength) {
  uint32_t accumulator = 0;
  int symbols = 0;
  size_t yield = 3;
  size_t written = 0;
  for (const char c : text) {
    const uint8_t value = kDecodeTable[static_cast<uint8_t>(c)];
    if (value == kSkip) {
      continue;
    }
    if (value == kPadding) {
      --yield;
    }
    accumulator = (accumulator << 6) | (value == kPadding ? 0 : value);
    if (++symbols < 4) {
      continue;
    }
    if (written + yield > inOutLength) {
      return false;
    }
    buffer[written++] = static_cast<uint8_t>(accumulator >> 16);
    if (yield >= 2) buffer[written++] = static_cast<uint8_t>(accumulator >> 8);
    if (yield == 3) buffer[written++] = static_cast<uint8_t>(accumulator);
    accumulator = 0;
    symbols = 0;
    yield = 3;
  }
  inOutLength = written;
  return true;
}

int Base64Decode(int length, uint8_t* out, const char* text) {
  std::unique_ptr<BIO, decltype(&BIO_free_all)> chain(BIO_new(BIO_f_base64()), &BIO_free_all);
  BIO* source = BIO_new_mem_buf(text, length);
  if (!chain || source == nullptr) {
    BIO_free(source);
    return -1;
  }
  BIO_set_flags(chain.get(), BIO_FLAGS_BASE64_NO_NL);
  BIO_push(chain.get(), source);
  const int count = BIO_read(chain.get(), out, length);
  if (count >= 0) {
    out[count] = 0;
  }
  return count;
}
