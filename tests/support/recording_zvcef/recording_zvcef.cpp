// Each call is one line: the export's name, the window, then its texts or
// numbers, separated by tabs; texts are written as UTF-8.
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "core/text/string_convert.h"

#define ZVCEF_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Record(const char* name, const void* window, const wchar_t* first = nullptr, const wchar_t* second = nullptr,
            const char* number = nullptr) {
  static std::mutex lock;
  const char* path = std::getenv("ORVA_ZVCEF_RECORD");
  if (path == nullptr) return;
  char head[64];
  std::snprintf(head, sizeof head, "%s\t%p", name, window);
  std::string line = head;
  for (const wchar_t* text : {first, second}) {
    if (text == nullptr) continue;
    line += '\t';
    line += WideToUtf8(text);
  }
  if (number != nullptr) (line += '\t') += number;
  line += '\n';
  std::lock_guard<std::mutex> guard(lock);
  if (FILE* file = std::fopen(path, "a")) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
}

}  // namespace

ZVCEF_EXPORT bool ZvCefInit() { return true; }
ZVCEF_EXPORT void ZvCefUnInit() {}
ZVCEF_EXPORT void ZvCefShowbyUrl(void* window, const wchar_t* url) { Record("ZvCefShowbyUrl", window, url); }
ZVCEF_EXPORT void ZvCefShowbyOsrUrl(void* window, const wchar_t* url) { Record("ZvCefShowbyOsrUrl", window, url); }
ZVCEF_EXPORT void ZvCefChangeUrl(void* window, const wchar_t* url) { Record("ZvCefChangeUrl", window, url); }
ZVCEF_EXPORT int ZvCefSizeChange(void* window) {
  Record("ZvCefSizeChange", window);
  return 1;
}
ZVCEF_EXPORT void ZvCefShowWindow(void* window, int command) {
  Record("ZvCefShowWindow", window, nullptr, nullptr, std::to_string(command).c_str());
}
ZVCEF_EXPORT void ZvCefCloseByWnd(void* window) { Record("ZvCefCloseByWnd", window); }
ZVCEF_EXPORT void ZvCefExecuteJS(void* window, const wchar_t* script) { Record("ZvCefExecuteJS", window, script); }
ZVCEF_EXPORT void ZvCefExecuteJSLoaded(void* window, const wchar_t* script) {
  Record("ZvCefExecuteJSLoaded", window, script);
}
ZVCEF_EXPORT void ZvCefExecuteJSCallBack(void* window, const wchar_t* first, const wchar_t* second) {
  Record("ZvCefExecuteJSCallBack", window, first, second);
}
