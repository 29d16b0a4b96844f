#include "platform/maker/questionserver/served_folder.h"

#include <algorithm>
#include <cctype>

namespace questionserver {

namespace fs = std::filesystem;

namespace {

bool Refused(const std::string& path) {
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* bad : {"..", "\\", "%2e", "%2f", "%5c", "%00", "//"}) {
    if (lower.find(bad) != std::string::npos) return true;
  }
  return path.empty() || path.front() != '/' || path.find('\0') != std::string::npos;
}

}  // namespace

std::optional<fs::path> ResolveServedFile(const fs::path& root, const std::string& target,
                                          const std::string& path) {
  if (Refused(target.substr(0, target.find_first_of("?#"))) || Refused(path)) return std::nullopt;
  std::error_code error;
  const fs::path base = fs::canonical(root, error);
  if (error) return std::nullopt;
  const fs::path file = fs::canonical(base / fs::path(path.substr(1)), error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  const auto [rootEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (rootEnd != base.end()) return std::nullopt;
  return file;
}

}  // namespace questionserver
