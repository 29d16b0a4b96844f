#include "updatebus/util/path_helpers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utils {

bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

std::string NormalizeSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '\\', kSeparator);
  return path;
}

Path::Path(const std::string& text) {
  std::string piece;
  for (char ch : text) {
    if (IsSeparator(ch)) {
      if (!piece.empty()) m_components.push_back(piece);
      piece.clear();
    } else {
      piece += ch;
    }
  }
  if (!piece.empty()) m_components.push_back(piece);
}

std::string Path::Rebuild(bool absolute) const {
  std::string out = absolute ? std::string(1, kSeparator) : std::string();
  for (size_t i = 0; i < m_components.size(); ++i) {
    if (i) out += kSeparator;
    out += m_components[i];
  }
  return out;
}

namespace {

bool StatOf(const std::string& path, struct stat& st) {
  return !path.empty() && ::stat(NormalizeSeparators(path).c_str(), &st) == 0;
}

std::string WithoutTrailingSeparator(std::string path) {
  path = NormalizeSeparators(path);
  while (path.size() > 1 && path.back() == kSeparator) path.pop_back();
  return path;
}

}  // namespace

bool CreateDirectoryRecursive(const std::string& path) {
  if (DirectoryExists(path)) return true;
  const std::string target = WithoutTrailingSeparator(path);
  const size_t cut = target.find_last_of(kSeparator);
  if (cut == std::string::npos) return false;
  const std::string parent = cut == 0 ? std::string("/") : target.substr(0, cut);
  if (!DirectoryExists(parent)) CreateDirectoryRecursive(parent);
  return ::mkdir(target.c_str(), 0755) == 0 || (errno == EEXIST && DirectoryExists(target));
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return StatOf(WithoutTrailingSeparator(path), st) && S_ISDIR(st.st_mode);
}

bool RegularFileExists(const std::string& path) {
  struct stat st {};
  return StatOf(path, st) && !S_ISDIR(st.st_mode);
}

std::string GetExeDirectory() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::string text = exe.string();
  const size_t cut = text.find_last_of(kSeparator);
  return cut == std::string::npos ? text : text.substr(0, cut + 1);
}

std::string FileNameFromPath(const std::string& path, bool stripExtension) {
  const std::string normal = NormalizeSeparators(path);
  const size_t cut = normal.find_last_of(kSeparator);
  std::string name = cut == std::string::npos ? normal : normal.substr(cut + 1);
  if (stripExtension) {
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
  }
  return name;
}

uint64_t GetFileSizeByFind(const std::string& path) {
  struct stat st {};
  return StatOf(path, st) ? static_cast<uint64_t>(st.st_size) : 0;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return StatOf(path, st);
}

int32_t PathType(const std::string& path) {
  struct stat st {};
  if (!StatOf(path, st)) return 0;
  return S_ISDIR(st.st_mode) ? 2 : 1;
}

int64_t FileTime(const std::string& path) {
  struct stat st {};
  if (!StatOf(path, st)) return 0;
  // The inode change time is not a creation time here (a rename sets it), so it would
  // make every moved file look new.
  return std::max(static_cast<int64_t>(st.st_atime), static_cast<int64_t>(st.st_mtime));
}

// A writer elsewhere that holds an exclusive lock on the file counts as holding it open
// without sharing: the platform's closest match to a denied-write open.
bool IsFileLocked(const std::string& path) {
  if (!PathExists(path)) return false;
  const int fd = ::open(NormalizeSeparators(path).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!locked) ::flock(fd, LOCK_UN);
  ::close(fd);
  return locked;
}

std::string GetParentDirectory(const std::string& path) {
  const std::string normal = NormalizeSeparators(path);
  const size_t cut = normal.find_last_of(kSeparator);
  return cut == std::string::npos ? std::string() : normal.substr(0, cut + 1);
}

}  // namespace utils
