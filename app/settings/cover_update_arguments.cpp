#include "app/settings/cover_update_arguments.h"

#include "core/files/file_helpers.h"

namespace {

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

}  // namespace

std::wstring CoverUpdateArguments(const std::wstring& openPath, const std::wstring& cacheFolder) {
  const std::wstring document = FileExists(openPath) ? openPath : std::wstring();
  return L" cover " + Quoted(document) + L" " + Quoted(cacheFolder);
}
