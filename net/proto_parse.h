// Parses a phone protocol message without protobuf's own complaint on the
// error stream: bytes from phones that do not parse, or lack a required field,
// are the program's to log once, where it drops them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

template <typename Message>
bool ParseQuietly(Message& message, const void* data, size_t size) {
  return size <= size_t(INT32_MAX) && message.ParsePartialFromArray(data, int(size)) && message.IsInitialized();
}

template <typename Message>
bool ParseQuietly(Message& message, const std::string& bytes) {
  return ParseQuietly(message, bytes.data(), bytes.size());
}
