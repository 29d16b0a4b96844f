// The one line format every log site ends in.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tandrel::log {

const char* LevelTag(int32_t level);
// Local time as YYYY-MM-DD HH:MM:SS.mmm.
std::string FormatTimeText(std::chrono::system_clock::time_point when);
// The source name after its last backslash; forward slashes are kept.
std::string SourceName(const std::string& sourceFile);
std::string FormatLogLine(int32_t level, const std::string& timeText, int32_t pid, uint32_t tid,
                          const std::string& sourceFile, int32_t line, const std::string& message);

}  // namespace tandrel::log
