#pragma once

#include <cstdint>
#include <string>

namespace utils {

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(const void* bytes, uint32_t length);
// Reads up to the end, the first "=" or the first character outside the alphabet.
std::string Base64Decode(const char* text);

}  // namespace utils
