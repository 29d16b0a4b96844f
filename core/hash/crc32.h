// CRC-32 of ISO-HDLC (reflected 0xEDB88320, as zlib and PNG use). Files are read
// in blocks of 10 MiB, so no file needs a buffer of its own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr size_t kCrc32BlockSize = 10485760;

uint32_t Crc32(const void* data, size_t length);
// Register over exactly one 10 MiB block, without the final complement.
uint32_t Crc32FirstBlock(const void* block);
uint32_t Crc32NextBlock(uint32_t crcRegister, const void* block);
// Register over the last bytes, finished (complemented).
uint32_t Crc32Update(uint32_t crcRegister, const void* data, size_t length);

// The CRC of a file's content; nothing when the file cannot be opened or read,
// so a missing file is told from an empty one (whose CRC is 0). Any size.
std::optional<uint32_t> TryGetFileCrc32(const std::wstring& path);
// The same value, 0 for a file that cannot be read.
uint32_t GetFileCrc32(const std::wstring& path);
uint32_t GetFileCrc32ByStream(const std::wstring& path);
