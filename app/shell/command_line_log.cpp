#include "app/shell/command_line_log.h"

#include "core/log/log.h"

namespace {

bool EndsQuery(wchar_t c) { return c == L' ' || c == L'\t' || c == L'"'; }

}  // namespace

std::wstring MaskQueryValues(const std::wstring& text) {
  std::wstring masked;
  masked.reserve(text.size());
  bool inQuery = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const wchar_t c = text[at];
    masked += c;
    if (EndsQuery(c)) {
      inQuery = false;
    } else if (c == L'?') {
      inQuery = true;
    } else if (c == L'=' && inQuery) {
      size_t end = at + 1;
      while (end < text.size() && text[end] != L'&' && !EndsQuery(text[end])) ++end;
      if (end > at + 1) masked += kMaskedValue;
      at = end - 1;
    }
  }
  return masked;
}

void LogCommandLine(const wchar_t* format, const std::wstring& text) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, MaskQueryValues(text).c_str());
}
