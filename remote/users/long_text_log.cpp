#include "remote/users/long_text_log.h"

#include "core/log/log.h"

void LogLongText(const std::wstring& text) {
  for (size_t start = 0; start < text.size(); start += kLogMessageLimit) {
    const std::wstring piece = text.substr(start, kLogMessageLimit);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", piece.c_str());
  }
}
