// The exported logger: forwards every line to the main file logger unchanged (no level
// check on this path) and holds the configuration Tandrel logs with.
#pragma once

#include "updatebus/log/logger.h"

namespace Logging {

class thread_file_logger : public ILogger {
 public:
  static ILogger* GetInstance();

  void Init(std::string logDirectory, const std::string& name) override;
  void Log(int32_t level, const std::string& message, const std::string& sourceFile, int32_t line) override;
  void LogEx(int32_t tag, int32_t level, const std::string& message, const std::string& sourceFile,
             int32_t line) override;
  void Shutdown() override;
};

}  // namespace Logging
