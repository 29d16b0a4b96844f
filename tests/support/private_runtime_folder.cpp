/*
 * Makes a temporary folder, publishes its path in ORVASHOW_RUNTIME_DIR for this process and its
 * children, and registers an exit handler that deletes it, unless a folder is already named.
 */
#include "tests/support/private_runtime_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orva::test {

namespace {

std::string g_folder;
pid_t g_owner = 0;

// A death test's child ends through the same exit; the folder stays its parent's.
void RemoveFolder() {
  if (::getpid() != g_owner) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

}  // namespace

void UsePrivateRuntimeFolder() {
  const char* named = std::getenv("ORVASHOW_RUNTIME_DIR");
  // An empty value counts as unset.
  if (named != nullptr && *named != '\0') return;
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  std::string pattern = ((error ? std::filesystem::path("/tmp") : temporary) / "orva-runtime-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return;
  g_folder = pattern;
  // Path and owner are stored before the handler that reads them is registered.
  g_owner = ::getpid();
  ::setenv("ORVASHOW_RUNTIME_DIR", g_folder.c_str(), 1);
  std::atexit(RemoveFolder);
}

}  // namespace orva::test
