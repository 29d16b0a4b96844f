#include "platform/win/runtime_folder.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::win {

namespace {

std::filesystem::path ChooseFolder() {
  if (const char* overridden = std::getenv("ORVASHOW_RUNTIME_DIR"); overridden && *overridden) {
    return overridden;
  }
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "orvashow";
  }
  return std::filesystem::temp_directory_path() / ("orvashow-" + std::to_string(getuid()));
}

}  // namespace

// Read every time: tests point each case at a fresh folder through the environment.
std::filesystem::path RuntimeFolderPath() { return ChooseFolder(); }

std::filesystem::path RuntimeFolder() {
  std::filesystem::path folder = ChooseFolder();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  ::chmod(folder.c_str(), 0700);
  return folder;
}

}  // namespace orva::win
