/*
 * Formats printf-style messages for the exported logger and escapes text meant for a single log
 * line.
 */
#include "updatebus/log/log_site.h"

#include <cstdarg>
#include <cstdio>

namespace tandrel::log {

void LogPrintf(int32_t level, const char* file, int32_t line, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Text beyond 1023 bytes is cut. An empty result is treated like a failed format and logged as
  // an error.
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::string message = written > 0 ? std::string(buffer) : std::string();
  if (message.empty()) {
    Logging::GetLoggerInstance()->Log(kError, "format fail: ", file, line);
    return;
  }
  if (message.back() == '\n') message.pop_back();
  Logging::GetLoggerInstance()->Log(level, message, file, line);
}

// The limit counts input bytes before escaping: a newline becomes the four characters \x0a, so 512
// bytes can grow to 2048 plus the dots.
std::string LogSafe(const std::string& text, size_t limit) {
  std::string out;
  for (unsigned char ch : text.substr(0, limit)) {
    if (ch < 0x20 || ch == 0x7F) {
      out += fmt::format("\\x{:02x}", ch);
    } else {
      out += static_cast<char>(ch);
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace tandrel::log
