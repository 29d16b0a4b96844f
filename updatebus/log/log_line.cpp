/*
 * Formats the parts of a log line into its final text; FormatLogLine joins the level tag, the
 * ready-made time text, the ids, the source and the message.
 */
#include "updatebus/log/log_line.h"

#include <ctime>

#include <fmt/format.h>

namespace tandrel::log {

// Levels outside 0 to 4 get the critical tag, so -1 and 5 both give "[criti]".
const char* LevelTag(int32_t level) {
  static const char* const kTags[] = {"[debug]", "[info ]", "[warn ]", "[error]", "[criti]"};
  return level >= 0 && level <= 4 ? kTags[level] : "[criti]";
}

std::string FormatTimeText(std::chrono::system_clock::time_point when) {
  const auto since = when.time_since_epoch();
  const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
}

std::string SourceName(const std::string& sourceFile) {
  const size_t cut = sourceFile.find_last_of('\\');
  return cut == std::string::npos ? sourceFile : sourceFile.substr(cut + 1);
}

std::string FormatLogLine(int32_t level, const std::string& timeText, int32_t pid, uint32_t tid,
                          const std::string& sourceFile, int32_t line, const std::string& message) {
  // Keeps a message from ending in a doubled newline: "done" gains one, "done\n" stays as it is,
  // and an empty message still ends its line.
  const bool hasNewline = !message.empty() && message.back() == '\n';
  return fmt::format("{}[{}][pid:{: >5}][tid:{: >5}][{}:{}] {}{}", LevelTag(level), timeText, pid, tid,
                     SourceName(sourceFile), line, message, hasNewline ? "" : "\n");
}

}  // namespace tandrel::log
