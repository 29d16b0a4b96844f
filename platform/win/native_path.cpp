/*
 * Wide Windows names become UTF-8 paths with forward slashes, a file missing under its exact
 * spelling is searched for by case-folded name in its folder, and the running program is found
 * through the proc file system.
 */
#include "platform/win/native_path.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "platform/win/utf8.h"

namespace orva::win {

namespace {

// Goes through wide characters because one byte of UTF-8 may be just part of a letter. Which
// letters beyond ASCII change depends on the C locale.
std::string Folded(const std::string& utf8) {
  std::wstring wide = FromUtf8(utf8);
  std::transform(wide.begin(), wide.end(), wide.begin(), [](wchar_t c) { return std::towlower(c); });
  return ToUtf8(wide);
}

}  // namespace

std::filesystem::path NativePath(std::wstring_view windowsPath) {
  std::wstring text(windowsPath);
  std::replace(text.begin(), text.end(), L'\\', L'/');
  return ToUtf8(text);
}

std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    return file;
  }
  // A bare name has an empty parent path, which cannot be iterated, so the current directory
  // stands in.
  std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string wanted = Folded(file.filename().string());
  std::optional<std::filesystem::path> found;
  // The folder's own spelling must match exactly. One that cannot be opened iterates as empty, so
  // the result is nullopt.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && Folded(entry.path().filename().string()) == wanted) {
      if (found) {
        return std::nullopt;  // two spellings: which one was meant is not ours to guess
      }
      found = entry.path();
    }
  }
  return found;
}

std::filesystem::path ExecutablePath() {
  std::error_code error;
  // On failure the path is empty, and so is ExecutableFolder's.
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::filesystem::path ExecutableFolder() { return ExecutablePath().parent_path(); }

}  // namespace orva::win
