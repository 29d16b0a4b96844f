// Path and file checks. Callers may write either separator; paths are rebuilt with the
// platform's own "/" so that a Windows-style path from a host still names a real file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace utils {

constexpr char kSeparator = '/';

bool IsSeparator(char ch);
std::string NormalizeSeparators(std::string path);

// A path as its components; empty components (leading, repeated separators) are dropped.
class Path {
 public:
  explicit Path(const std::string& text);
  const std::vector<std::string>& Components() const { return m_components; }
  std::string Rebuild(bool absolute) const;

 private:
  std::vector<std::string> m_components;
};

bool CreateDirectoryRecursive(const std::string& path);
bool DirectoryExists(const std::string& path);
bool RegularFileExists(const std::string& path);
std::string GetExeDirectory();  // with its trailing separator
std::string FileNameFromPath(const std::string& path, bool stripExtension);
uint64_t GetFileSizeByFind(const std::string& path);

bool PathExists(const std::string& path);
int32_t PathType(const std::string& path);  // 0 missing, 1 file, 2 directory
int64_t FileTime(const std::string& path);  // latest of access and modification times
bool IsFileLocked(const std::string& path);

// Folder part with its trailing separator; "" when the path has no separator.
std::string GetParentDirectory(const std::string& path);

}  // namespace utils
