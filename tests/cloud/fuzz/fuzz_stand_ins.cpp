// What the decoders call outside themselves, reduced to nothing: no log
// lines, no language texts, and no cache file is ever found or written.
#include <string>

#include "cloud/tree/tree_cache_file.h"
#include "cloud/tree/ui_language.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"

void WriteLog(const wchar_t*, int, int, const wchar_t*, ...) {}

bool IsEnglishInterface() {
  return false;
}

std::wstring InterfaceText(int id) {
  return L"text " + std::to_wstring(id);
}

std::wstring ProgramPath(const std::wstring& relative) {
  return relative;
}

bool ReadTreeCacheFile(const std::wstring&, Json::Value&) {
  return false;
}

bool WriteTreeCacheFile(const std::wstring&, const Json::Value&) {
  return false;
}
