#include "platform/maker/updater/staged_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text/program_paths.h"
#include "platform/maker/updater/file_digest.h"

std::optional<std::string> ReadWholeFile(const std::wstring& path, size_t limit) {
  std::error_code error;
  const auto size = std::filesystem::file_size(ToFsPath(path), error);
  if (error || size > limit) return std::nullopt;
  std::ifstream file(ToFsPath(path), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes) {
  const std::filesystem::path target = ToFsPath(path);
  std::filesystem::path temporary = target;
  temporary += ".writing";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

bool MatchesEntry(const std::wstring& path, const SUpdateEntry& entry) {
  std::error_code error;
  const auto size = std::filesystem::file_size(ToFsPath(path), error);
  if (error || size != entry.size) return false;
  const std::optional<std::string> digest = Sha256HexOfFile(path);
  return digest && *digest == entry.sha256;
}
