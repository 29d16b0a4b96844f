#include "updatebus/sys/file_system.h"

#include <cstdio>
#include <sys/stat.h>

#include "updatebus/util/path_helpers.h"

namespace tandrel {

IFileSystem* FileSystemImpl::GetInstance() {
  static auto* instance = new FileSystemImpl;
  return instance;
}

bool FileSystemImpl::CreateDirectories(const std::string& path) {
  const utils::Path parsed(path);
  const bool absolute = !path.empty() && utils::IsSeparator(path.front());
  if (utils::DirectoryExists(parsed.Rebuild(absolute))) return true;
  std::string prefix = absolute ? std::string(1, utils::kSeparator) : std::string();
  const auto& parts = parsed.Components();
  for (size_t i = 0; i < parts.size(); ++i) {
    prefix += (i && !prefix.empty() && prefix.back() != utils::kSeparator ? std::string(1, utils::kSeparator) : "") +
              parts[i];
    // The first component of a relative path must exist already; it is never created.
    if (i == 0 && !absolute) continue;
    if (utils::DirectoryExists(prefix)) continue;
    if (::mkdir(prefix.c_str(), 0755) != 0 && !utils::DirectoryExists(prefix)) return false;
  }
  return true;
}

bool FileSystemImpl::Exists(const std::string& path) { return utils::PathExists(path); }

bool FileSystemImpl::IsFile(const std::string& path) { return utils::PathType(path) == 1; }

std::string FileSystemImpl::FileName(const std::string& path) {
  const utils::Path parsed(path);
  return parsed.Components().empty() ? std::string() : parsed.Components().back();
}

bool FileSystemImpl::Move(const std::string& from, const std::string& to) {
  if (from == to) return true;
  const std::string source = utils::NormalizeSeparators(from);
  const std::string target = utils::NormalizeSeparators(to);
  if (utils::PathExists(target)) {
    if (utils::IsFileLocked(target)) return false;
    if (std::remove(target.c_str()) != 0) return false;
  }
  const std::string parent = utils::GetParentDirectory(target);
  if (!parent.empty() && !utils::DirectoryExists(parent) && !CreateDirectories(parent)) return false;
  return std::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace tandrel
