#include "core/files/file_helpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/files/atomic_file.h"
#include "core/hash/file_md5.h"
#include "core/text/program_paths.h"
#include "core/text/string_util.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxNameChars = 50;
constexpr size_t kShortestDeletableFolder = 5;

fs::path Fs(const std::wstring& path) { return ToFsPath(NativeRelativePath(path)); }

}  // namespace

bool FileExists(const std::wstring& path) {
  std::error_code error;
  return !path.empty() && fs::exists(Fs(path), error);
}

bool IsDirectoryPath(const std::wstring& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(Fs(path), error);
}

bool DeleteFileByPath(const std::wstring& path) {
  std::error_code error;
  return !IsDirectoryPath(path) && fs::remove(Fs(path), error);
}

bool CopyFileTo(const std::wstring& source, const std::wstring& destination, bool failIfExists) {
  std::error_code error;
  return fs::copy_file(Fs(source), Fs(destination),
                       failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing, error);
}

bool CreateDirectories(const std::wstring& pathOfFile) {
  const size_t last = pathOfFile.find_last_of(L"\\/");
  return last == std::wstring::npos || last == 0 || CreateDirectoryTree(pathOfFile.substr(0, last)) ||
         IsDirectoryPath(pathOfFile.substr(0, last));
}

bool CreateDirectoryTree(const std::wstring& path) {
  if (path.size() <= 3) {
    return false;
  }
  std::error_code error;
  fs::create_directories(Fs(path), error);
  return IsDirectoryPath(path);
}

std::wstring GetFolderOfPath(const std::wstring& path) {
  size_t last = path.rfind(L'\\');
  if (last == std::wstring::npos) last = path.rfind(L'/');
  return last == std::wstring::npos ? path : path.substr(0, last + 1);
}

std::wstring GetFileNameFromPath(const std::wstring& path) {
  size_t last = path.rfind(L'/');
  if (last == std::wstring::npos) last = path.rfind(L'\\');
  return last == std::wstring::npos ? path : path.substr(last + 1);
}

std::wstring GetFileExtension(const std::wstring& path) {
  const std::wstring name = GetFileNameFromPath(path);
  const size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

void SplitFileNameAndExtension(const std::wstring& path, std::wstring& name, std::wstring& extension) {
  size_t last = path.rfind(L'/');
  if (last == std::wstring::npos) last = path.rfind(L'\\');
  if (last == std::wstring::npos) {
    return;
  }
  const std::wstring file = path.substr(last + 1);
  const size_t dot = file.find(L'.');
  if (dot == std::wstring::npos) {
    return;
  }
  name = file.substr(0, std::min(dot, kMaxNameChars));
  extension = file.substr(dot + 1);
}

bool WriteBinaryFile(const std::wstring& path, const void* data, size_t size) {
  return WriteFileAtomically(NativeRelativePath(path), std::string_view(static_cast<const char*>(data), size));
}

std::string ReadWholeFile(const std::wstring& path, bool) {
  std::string bytes;
  return ReadWholeFile(NativeRelativePath(path), bytes) ? bytes : std::string();
}

std::string GetFileMd5(const std::wstring& path) {
  SFileDigest digest = DigestFileMd5(NativeRelativePath(path), nullptr, nullptr);
  return digest.status == EFileDigestStatus::Ok ? digest.hex : std::string();
}

bool CopyFolder(const std::wstring& source, const std::wstring& destination, std::wstring& failedPath) {
  std::error_code error;
  fs::create_directories(Fs(destination), error);
  for (const auto& entry : fs::directory_iterator(Fs(source), error)) {
    const fs::file_status status = entry.symlink_status(error);
    if (!fs::is_directory(status) && !fs::is_regular_file(status)) {
      continue;
    }
    const fs::path target = Fs(destination) / entry.path().filename();
    const bool copied = fs::is_directory(status)
                            ? CopyFolder(FromFsPath(entry.path()), FromFsPath(target), failedPath)
                            : fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
    if (!copied) {
      if (failedPath.empty()) failedPath = FromFsPath(entry.path());
      return false;
    }
  }
  return true;
}

bool DeleteFolder(const std::wstring& folder) {
  std::wstring trimmed = folder;
  TrimSpaces(trimmed);
  if (trimmed.size() < kShortestDeletableFolder) {
    return false;
  }
  std::error_code error;
  fs::remove_all(Fs(trimmed), error);
  return true;
}

void CollectUnreadableFiles(const std::wstring& folder, std::vector<std::wstring>& list) {
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(Fs(folder), error)) {
    if (!fs::is_regular_file(entry.symlink_status(error))) {
      continue;
    }
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      list.push_back(FromFsPath(entry.path()));
    } else {
      ::close(fd);
    }
  }
}

void FindLockedFiles(const std::wstring& folder, std::vector<std::wstring>& list) { CollectUnreadableFiles(folder, list); }

void ListFilesInFolder(std::vector<std::wstring>& list, const std::wstring& folder, const std::wstring& extension) {
  const std::wstring wanted = ToUpperString(extension);
  const std::wstring base = TrimRightChars(folder, L"\\/");
  list.clear();
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Fs(base), error)) {
    const std::wstring name = FromFsPath(entry.path().filename());
    if (!entry.is_directory() && (wanted.empty() || ToUpperString(GetFileExtension(name)) == wanted)) {
      list.push_back(JoinPath(base, name));
    }
  }
}

bool IsPackedPresentationFile(const std::wstring& path) {
  const size_t dot = path.rfind(L'.');
  return dot != std::wstring::npos && ToUpperString(path.substr(dot)) == L".ZVPX";
}

std::wstring FindPresentationInFolder(const std::wstring& folder) {
  std::vector<std::wstring> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Fs(folder), error)) {
    // A folder named like a deck, or a link, is left by a refused unpack or planted: only decks count.
    if (entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
    names.push_back(FromFsPath(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  for (const std::wstring& name : names) {
    std::wstring extension = FromFsPath(Fs(name).extension());
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    if (name.find(L"~$") == std::wstring::npos && name.find(L".~lock") == std::wstring::npos &&
        (extension == L".ppt" || extension == L".pptx")) {
      return name;
    }
  }
  return std::wstring();
}

std::wstring FindUnpackedPresentation(const std::wstring& packedPath, const std::wstring& cacheFolder) {
  const std::string digest = GetFileMd5(packedPath);
  if (digest.empty()) {
    return std::wstring();
  }
  const std::wstring folder = JoinPath(JoinPath(cacheFolder, L"PPTTemp"), std::wstring(digest.begin(), digest.end()));
  const std::wstring name = FindPresentationInFolder(folder);
  return name.empty() ? std::wstring() : JoinPath(folder, name);
}

std::wstring GetAppDataFolder() {
  constexpr size_t kAppDataLimit = 1040;
  const char* appData = std::getenv("APPDATA");
  std::string base = appData != nullptr ? std::string(appData).substr(0, kAppDataLimit) : std::string();
  if (base.empty()) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    base = dataHome != nullptr && *dataHome ? dataHome : std::string(home ? home : ".") + "/.local/share";
  }
  return TrimRightChars(FromFsPath(fs::path(base)), L"/");
}

std::wstring GetPowerPointUserFolder() {
  return JoinPath(GetAppDataFolder(), L"Microsoft\\PowerPoint") + kPathSeparator;
}

std::wstring GetPrepareMappingFolder() { return ProgramPath(L"Package\\nodejs\\app\\prepare\\mapping"); }

std::wstring ToUpperString(const std::wstring& text) {
  std::wstring upper = text;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return upper;
}

std::wstring TrimRightChars(const std::wstring& text, const std::wstring& characters) {
  const size_t last = text.find_last_not_of(characters);
  return last == std::wstring::npos ? std::wstring() : text.substr(0, last + 1);
}
