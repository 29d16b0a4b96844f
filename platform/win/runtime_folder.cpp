#include "platform/win/runtime_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orva::win {

namespace {

// How many names in the shared temporary folder are tried when others are
// taken: every process of the user walks the same list, so they still meet.
constexpr int kTemporaryNames = 16;

enum class EFolderState { Ours, Missing, Foreign };

// Only a real folder (no link) of this user that nobody else may enter will do.
EFolderState Inspect(const std::filesystem::path& folder) {
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) {
    return errno == ENOENT ? EFolderState::Missing : EFolderState::Foreign;
  }
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
    return EFolderState::Foreign;
  }
  if ((status.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    return EFolderState::Foreign;
  }
  return EFolderState::Ours;
}

std::vector<std::filesystem::path> Candidates() {
  if (const char* overridden = std::getenv("ORVASHOW_RUNTIME_DIR"); overridden && *overridden) {
    return {overridden};
  }
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    return {std::filesystem::path(xdg) / "orvashow"};
  }
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) {
    temporary = "/tmp";
  }
  const std::string base = "orvashow-" + std::to_string(::geteuid());
  std::vector<std::filesystem::path> names{temporary / base};
  for (int index = 1; index < kTemporaryNames; ++index) {
    names.push_back(temporary / (base + "." + std::to_string(index)));
  }
  return names;
}

// The first candidate that is the user's own, or (for a look-up) the first
// that does not exist yet; none when every one is another's.
std::optional<std::filesystem::path> Choose(bool make) {
  for (const std::filesystem::path& folder : Candidates()) {
    if (make) {
      std::error_code ignored;
      std::filesystem::create_directories(folder.parent_path(), ignored);
      ::mkdir(folder.c_str(), 0700);
    }
    switch (Inspect(folder)) {
      case EFolderState::Ours:
        return folder;
      case EFolderState::Missing:
        if (!make) {
          return folder;
        }
        return std::nullopt;
      case EFolderState::Foreign:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace

// Read every time: tests point each case at a fresh folder through the environment.
std::optional<std::filesystem::path> RuntimeFolderPath() { return Choose(false); }

std::optional<std::filesystem::path> RuntimeFolder() { return Choose(true); }

}  // namespace orva::win
