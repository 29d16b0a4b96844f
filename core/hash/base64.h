// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Clears out and writes the text; always true.
bool Base64Encode(const void* data, std::string& out, size_t length);
std::string Base64EncodeBytes(const void* data, size_t length);

// Decodes into buffer, skipping every byte outside the alphabet (blanks, line
// breaks); inOutLength is the capacity on entry and the count written on return.
// False, with inOutLength unchanged, when the next group would not fit.
bool Base64DecodeToBuffer(const std::string& text, uint8_t* buffer, size_t& inOutLength);

// Decodes the first length bytes of text in single-line mode through OpenSSL's
// filter; writes a NUL after the decoded bytes (buffer holds length + 1) and
// returns their count, or OpenSSL's negative count with nothing written.
int Base64Decode(int length, uint8_t* out, const char* text);
