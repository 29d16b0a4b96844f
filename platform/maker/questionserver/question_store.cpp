#include "platform/maker/questionserver/question_store.h"

namespace questionserver {

namespace fs = std::filesystem;

std::optional<fs::path> CopyIntoStore(const fs::path& appFolder, const std::string& source) {
  std::error_code error;
  const fs::path from = fs::path(source).lexically_normal();
  if (!from.is_absolute() || !fs::is_directory(from, error)) return std::nullopt;
  const fs::path name = from.has_filename() ? from.filename() : from.parent_path().filename();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const fs::path store = appFolder / "userdatas" / "edu" / "uvk" / "questions";
  const fs::path target = store / name;
  fs::create_directories(store, error);
  fs::remove_all(target, error);
  fs::copy(from, target, fs::copy_options::recursive, error);
  if (error) return std::nullopt;
  return target;
}

}  // namespace questionserver
