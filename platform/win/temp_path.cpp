/*
 * Creates a per-user temporary folder if needed and returns its path as text. GetTempPath tries to
 * create it first and then has IsPrivateFolder judge whatever is there, so new and existing
 * folders pass the same test.
 */
#include "platform/win/temp_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/win/last_error.h"
#include "platform/win/utf8.h"

namespace {

bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat status{};
  // lstat does not follow links, so a link fails here even when it points to a folder of this
  // user.
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
    return false;
  }
  return (status.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

DWORD GetTempPath(DWORD size, wchar_t* buffer) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) {
    base = "/tmp";
  }
  std::filesystem::path folder = base / ("orvashow-temp-" + std::to_string(::getuid()));
  ::mkdir(folder.c_str(), 0700);
  if (!IsPrivateFolder(folder)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  std::wstring text = orva::win::FromUtf8(folder.string()) + L"/";
  if (buffer == nullptr || text.size() + 1 > size) {
    // A text of 20 characters needs size 21.
    return static_cast<DWORD>(text.size() + 1);
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}
