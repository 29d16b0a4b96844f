// MD5 of a file's bytes in 1 MiB blocks through one reused buffer, with an
// optional progress value and a cancel flag polled before each block.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

inline constexpr size_t kFileMd5BlockSize = 1048576;

enum class EFileDigestStatus { Ok, Missing, ReadFailed, Cancelled };

struct SFileDigest {
  EFileDigestStatus status = EFileDigestStatus::Missing;
  uint64_t size = 0;
  std::string hex;  // set when status is Ok, the empty file's digest included
};

// The full answer: tells a missing file from an empty one and a read error from
// the end of the file. progress, when given, receives (block + 1) / blocks × 100
// before each block is read.
SFileDigest DigestFileMd5(const std::wstring& path, const std::atomic<bool>* cancel, float* progress);

// The file's size; 0 when it does not exist.
uint64_t GetFileSize64(const std::wstring& path);

// Lower-case hex MD5, or empty for a missing, unreadable or empty file or a
// cancelled run (an empty file has no checksum here). path is UTF-8.
std::string GetFileMd5(const std::string& path, const std::atomic<bool>* cancel);
std::string GetFileMd5WithProgress(float* progress, const std::string& path, const std::atomic<bool>* cancel);
