#include "app/shell/debug_print.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <new>
#include <string>

#include "core/log/log.h"
#include "core/text/wide_format.h"
#include "core/text/string_convert.h"
#include "platform/win/debug_output.h"

namespace {

constexpr size_t kDebugTextLimit = kDebugPrintUnits - 2;
unsigned char* g_skinConfig = nullptr;

}  // namespace

// Each call formats into text of its own, so calls on other threads never share it.
void DebugPrint(const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::wstring text = FormatWideV(format, arguments);
  va_end(arguments);
  if (text.size() > kDebugTextLimit) text.resize(kDebugTextLimit);
  text += L'\n';
  OutputDebugStringW(text.c_str());
}

void RouteDebugOutputToLog() {
  SetDebugOutputSink([](const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      WriteLog(nullptr, kLogChannelDebug, kLogModeDated, L"%s", Utf8ToWide(line).c_str());
      start = end + 1;
    }
  });
}

void FormatKeyPath(wchar_t* buffer, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::wstring text = FormatWideV(format, arguments);
  va_end(arguments);
  const size_t length = std::min(text.size(), kKeyPathUnits - 1);
  std::wmemcpy(buffer, text.data(), length);
  buffer[length] = L'\0';
}

void EnsureSkinConfig() {
  if (g_skinConfig != nullptr) return;
  g_skinConfig = new (std::nothrow) unsigned char[2]{0, 1};
}
