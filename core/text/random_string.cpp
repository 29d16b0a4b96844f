#include "core/text/random_string.h"

#include <openssl/rand.h>

#include <cstdint>
#include <random>

namespace {

uint32_t NextRandomValue() {
  uint32_t value = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) == 1) {
    return value;
  }
  // Without the secure source the text still has to be unlikely to repeat.
  thread_local std::mt19937 fallback(std::random_device{}());
  return static_cast<uint32_t>(fallback());
}

}  // namespace

std::string RandomString(size_t count) {
  constexpr int kCharactersPerValue = 5;
  std::string text;
  text.reserve(count);
  while (text.size() < count) {
    uint32_t value = NextRandomValue();
    for (int i = 0; i < kCharactersPerValue && text.size() < count; ++i) {
      text.push_back(kRandomStringAlphabet[value & 0x3F]);
      value >>= 6;
    }
  }
  return text;
}
