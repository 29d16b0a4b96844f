// HMAC-SHA256 (RFC 2104 over FIPS 180-2) for the MAC authorisation of cloud
// requests and the content service's signed requests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

std::array<uint8_t, 32> HmacSha256(const void* key, size_t keyLength, const void* data, size_t dataLength);
// The 32 raw bytes of the code as an 8-bit string (not hex).
std::string HmacSha256ToString(const std::string& key, const std::string& data);
