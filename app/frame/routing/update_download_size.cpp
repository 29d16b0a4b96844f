#include "app/frame/routing/update_download_size.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"

namespace {

constexpr size_t kPatchHeaderBytes = 24;
constexpr size_t kPatchNameLengthAt = 16;
constexpr int32_t kPatchNameMaxBytes = 264;

// Zero for a file that is missing or cannot be read.
uint64_t ReadableFileSize(const std::wstring& path) {
  std::ifstream file(ToFsPath(path), std::ios::binary);
  if (!file) return 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(ToFsPath(path), error);
  return error ? 0 : static_cast<uint64_t>(size);
}

uint64_t CountListedFiles(const std::wstring& folder, const std::string& list) {
  uint64_t bytes = 0;
  for (const std::wstring& line : SplitStringBySeparator(AnsiToWide(list), L"\r\n")) {
    const std::vector<std::wstring> fields = SplitString(line, L'|');
    if (fields.empty() || fields.front().empty()) continue;
    bytes += ReadableFileSize(JoinPath(folder, fields.front()));
  }
  return bytes;
}

uint64_t CountModulePatches(const std::wstring& folder, const std::wstring& module) {
  uint64_t bytes = 0;
  for (const std::wstring& name : ReadCountedPatchNames(JoinPath(JoinPath(folder, module), L"patch.phlt"))) {
    const std::wstring entry = JoinPath(folder, name);
    if (FileExists(entry)) bytes += ReadableFileSize(entry + L".7z");
  }
  return bytes;
}

}  // namespace

std::vector<std::wstring> ReadCountedPatchNames(const std::wstring& patchListPath) {
  std::vector<std::wstring> names;
  std::ifstream file(ToFsPath(patchListPath), std::ios::binary);
  char header[kPatchHeaderBytes];
  while (file.read(header, kPatchHeaderBytes)) {
    int32_t length = 0;
    std::memcpy(&length, header + kPatchNameLengthAt, sizeof(length));
    if (length < 0 || length > kPatchNameMaxBytes) break;
    std::string name(static_cast<size_t>(length), '\0');
    if (!file.read(name.data(), length)) break;
    name.resize(std::strlen(name.c_str()));
    if (header[0] != 0 && !name.empty()) names.push_back(AnsiToWide(name));
  }
  return names;
}

std::optional<uint64_t> CountUpdateDownloadBytes(const std::wstring& updateFolder,
                                                 const std::vector<std::wstring>& modules) {
  std::ifstream list(ToFsPath(JoinPath(updateFolder, L"UpdateHashList.dat")), std::ios::binary);
  if (!list) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  uint64_t bytes = CountListedFiles(updateFolder, text);
  for (const std::wstring& module : modules) bytes += CountModulePatches(updateFolder, module);
  return bytes;
}
