#include "account/options/data_folder.h"

#include <filesystem>
#include <system_error>

#include "core/text/program_paths.h"
#include "platform/win/drive_type.h"

namespace {

constexpr std::wstring_view kForbidden = L":*?<>|\"";

void Normalise(std::wstring& path) {
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  for (size_t at = path.find(L"//"); at != std::wstring::npos; at = path.find(L"//")) path.erase(at, 1);
}

bool HasForbiddenCharacter(const std::wstring& path) {
  for (wchar_t c : path) {
    if (c < 0x20 || c == 0x7F || kForbidden.find(c) != std::wstring_view::npos) return true;
  }
  return false;
}

bool IsKeptFolder(const std::filesystem::path& folder) {
  const std::filesystem::path kept[] = {ToFsPath(ProgramPath(L"Cache")), ToFsPath(ProgramPath(L"log"))};
  for (const std::filesystem::path& path : kept) {
    if (folder.lexically_normal() == path.lexically_normal()) return true;
  }
  return false;
}

}  // namespace

bool IsValidDataFolderPath(std::wstring& path) {
  Normalise(path);
  if (path.empty() || path[0] != L'/' || path.size() > kMaxDataFolderLength) return false;
  if (HasForbiddenCharacter(path)) return false;
  return GetDriveTypeW(path.c_str()) == DRIVE_FIXED;
}

bool DeleteFolderContents(const std::wstring& folder) {
  const std::filesystem::path root = ToFsPath(folder);
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(root, error))) {
    // Emptying through a link would delete what it points to; a kept folder that is a link stays as it is.
    return IsKeptFolder(root) || std::filesystem::remove(root, error);
  }
  for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    // symlink_status, so a link to a folder is deleted as the link it is.
    const std::filesystem::file_status status = it->symlink_status(error);
    if (error) continue;
    if (std::filesystem::is_directory(status)) {
      DeleteFolderContents(FromFsPath(it->path()));
    } else {
      std::filesystem::remove(it->path(), error);
    }
    error.clear();
  }
  if (IsKeptFolder(root)) return true;
  return std::filesystem::remove(root, error) && !error;
}
