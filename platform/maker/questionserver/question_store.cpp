/*
 * Copies a question package folder into the store under the app folder and returns the copy's
 * path, or nullopt when the source is refused or a step fails. The source is first matched by its
 * path parts against the permitted folders, then walked on disk, and the copy is made from the
 * walked path.
 */
#include "platform/maker/questionserver/question_store.h"

#include <algorithm>

namespace questionserver {

namespace fs = std::filesystem;

namespace {

fs::path StoreFolder(const fs::path& appFolder) { return appFolder / "userdatas" / "edu" / "uvk" / "questions"; }

// The part of the path below the folder, when the path lies inside it.
std::optional<fs::path> Below(const fs::path& folder, const fs::path& path) {
  // Whole path parts are compared: /q/a/b below /q gives a/b, while /qs/a does not match /q. The
  // folder itself gives nullopt.
  const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  if (folderEnd != folder.end() || pathAt == path.end()) return std::nullopt;
  fs::path rest;
  for (auto part = pathAt; part != path.end(); ++part) rest /= *part;
  return rest;
}

// The package folder, reached from the question folder one real folder at a time.
std::optional<fs::path> WalkWithoutLinks(const fs::path& folder, const fs::path& rest) {
  std::error_code error;
  fs::path at = fs::canonical(folder, error);
  if (error) return std::nullopt;
  for (const fs::path& part : rest) {
    if (part == "." || part == ".." || part.empty()) return std::nullopt;
    at /= part;
    // symlink_status does not follow links, so a link to a folder is refused like a file or a
    // missing entry.
    if (fs::symlink_status(at, error).type() != fs::file_type::directory) return std::nullopt;
  }
  return at;
}

std::optional<fs::path> ConfinedSource(const std::vector<fs::path>& questionFolders, const fs::path& from) {
  for (const fs::path& folder : questionFolders) {
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    for (const fs::path& named : {folder.lexically_normal(), resolved}) {
      // canonical returns an empty path on failure, and an empty folder would match every source.
      if (named.empty()) continue;
      // The first folder that matches decides, even when the walk then refuses.
      if (const auto rest = Below(named, from)) return WalkWithoutLinks(folder, *rest);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> CopyIntoStore(const fs::path& appFolder, const std::vector<fs::path>& questionFolders,
                                      const std::string& source) {
  fs::path from = fs::path(source).lexically_normal();
  // /q/p1/ becomes /q/p1; the empty last part would make the walk refuse it.
  if (!from.has_filename()) from = from.parent_path();
  if (!from.is_absolute()) return std::nullopt;
  std::vector<fs::path> folders = questionFolders;
  folders.push_back(StoreFolder(appFolder));
  folders.push_back(appFolder / "userdatas" / "edu" / "uvk" / "interaction");
  const auto package = ConfinedSource(folders, from);
  if (!package) return std::nullopt;
  const fs::path store = StoreFolder(appFolder);
  std::error_code error;
  fs::create_directories(store, error);
  const fs::path target = fs::canonical(store, error) / package->filename();
  if (error) return std::nullopt;
  // Already the store's copy: replacing it would remove the source first.
  if (target == *package) return target;
  // A package folder that contains the target would be copied into itself.
  if (Below(*package, target)) return std::nullopt;
  fs::remove_all(target, error);
  fs::copy(*package, target, fs::copy_options::recursive | fs::copy_options::skip_symlinks, error);
  if (error) return std::nullopt;
  return target;
}

}  // namespace questionserver
