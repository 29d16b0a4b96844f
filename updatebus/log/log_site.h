// The two ways code writes to the log. Foundation code checks the level before it
// formats with fmt; the store, the table, the tools and the engine format printf-style
// and are never filtered.
#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "updatebus/log/logger.h"

namespace tandrel::log {

template <typename... Args>
void LogFoundation(ILogger* logger, int32_t level, const char* file, int32_t line, const char* format,
                   const Args&... args) {
  if (!logger || !logger->ShouldLog(level)) return;
  try {
    logger->Log(level, fmt::format(fmt::runtime(format), args...), file, line);
  } catch (const std::runtime_error& error) {
    logger->Log(kError, fmt::format("log format fail: {} {}", format, error.what()), file, line);
  }
}

void LogPrintf(int32_t level, const char* file, int32_t line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Peer text made safe for one log line: control characters escaped, length bounded.
std::string LogSafe(const std::string& text, size_t limit = 512);

}  // namespace tandrel::log

#define TANDREL_FLOG(logger, level, ...) ::tandrel::log::LogFoundation(logger, level, __FILE_NAME__, __LINE__, __VA_ARGS__)
#define TANDREL_LOG(level, ...) ::tandrel::log::LogPrintf(level, __FILE_NAME__, __LINE__, __VA_ARGS__)
