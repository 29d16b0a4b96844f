#include "app/settings/cover_update_arguments.h"

#include <filesystem>

#include "core/text/program_paths.h"

namespace {

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

bool IsFile(const std::wstring& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_regular_file(ToFsPath(path), ignored);
}

}  // namespace

std::wstring CoverUpdateArguments(const std::wstring& openPath, const std::wstring& cacheFolder) {
  const std::wstring document = IsFile(openPath) ? openPath : std::wstring();
  return L" cover " + Quoted(document) + L" " + Quoted(cacheFolder);
}
