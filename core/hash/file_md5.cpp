#include "core/hash/file_md5.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "core/hash/md5.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

using FilePtr = std::unique_ptr<FILE, decltype(&std::fclose)>;

// Fills the buffer unless the file ends first; false on a read error.
bool ReadBlock(FILE* file, std::vector<uint8_t>& buffer, size_t& filled) {
  filled = 0;
  while (filled < buffer.size()) {
    const size_t got = std::fread(buffer.data() + filled, 1, buffer.size() - filled, file);
    if (got == 0) {
      return std::ferror(file) == 0;
    }
    filled += got;
  }
  return true;
}

std::string HexOrEmpty(const SFileDigest& digest) {
  return digest.status == EFileDigestStatus::Ok && digest.size > 0 ? digest.hex : std::string();
}

}  // namespace

uint64_t GetFileSize64(const std::wstring& path) {
  struct stat info {};
  return stat(ToFsPath(path).c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

SFileDigest DigestFileMd5(const std::wstring& path, const std::atomic<bool>* cancel, float* progress) {
  SFileDigest digest;
  FilePtr file(std::fopen(ToFsPath(path).c_str(), "rb"), &std::fclose);
  if (!file) {
    return digest;
  }
  digest.size = GetFileSize64(path);
  const uint64_t blocks = (digest.size + kFileMd5BlockSize - 1) / kFileMd5BlockSize;
  std::vector<uint8_t> buffer(kFileMd5BlockSize);
  md5_state_t state;
  md5_init(&state);
  // Read to the end of the file, whatever the size said, so a file that grew
  // or a short read never leaves bytes out.
  for (uint64_t block = 0;; ++block) {
    if (cancel != nullptr && cancel->load()) {
      digest.status = EFileDigestStatus::Cancelled;
      return digest;
    }
    if (progress != nullptr && block < blocks) {
      *progress = static_cast<float>(block + 1) / static_cast<float>(blocks) * 100.0f;
    }
    size_t filled = 0;
    if (!ReadBlock(file.get(), buffer, filled)) {
      digest.status = EFileDigestStatus::ReadFailed;
      return digest;
    }
    md5_append(&state, buffer.data(), static_cast<int>(filled));
    if (filled < buffer.size()) {
      break;
    }
  }
  uint8_t bytes[16];
  md5_finish(&state, bytes);
  digest.status = EFileDigestStatus::Ok;
  digest.hex = Md5DigestToHex(bytes);
  return digest;
}

std::string GetFileMd5(const std::string& path, const std::atomic<bool>* cancel) {
  return HexOrEmpty(DigestFileMd5(Utf8ToWide(path), cancel, nullptr));
}

std::string GetFileMd5WithProgress(float* progress, const std::string& path, const std::atomic<bool>* cancel) {
  return HexOrEmpty(DigestFileMd5(Utf8ToWide(path), cancel, progress));
}
