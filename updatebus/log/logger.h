// The logging contract of Tandrel. Hosts reach the one process-wide logger through the
// exported Logging::GetLoggerInstance; inside the library the foundation writes to the
// main FileLogger directly. Every operation may be called from any thread; the logger
// serialises the writing. The objects live from library load until the process ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "updatebus/export.h"

namespace Logging {

// The host's view of the log. Slot order is part of the library's binary interface.
class TANDREL_EXPORT ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Init(std::string logDirectory, const std::string& name) = 0;
  virtual void Log(int32_t level, const std::string& message, const std::string& sourceFile, int32_t line) = 0;
  virtual void LogEx(int32_t tag, int32_t level, const std::string& message, const std::string& sourceFile,
                     int32_t line) = 0;
  virtual void Shutdown() = 0;
};

TANDREL_EXPORT ILogger* GetLoggerInstance();

}  // namespace Logging

namespace tandrel::log {

enum Level : int32_t { kDebug = 0, kInfo = 1, kWarning = 2, kError = 3, kCritical = 4 };

// Where a file logger writes: asked before every line, and let to tidy the folder.
class ILogRotator {
 public:
  virtual ~ILogRotator() = default;
  virtual bool NextFile(std::string& newPath, const std::string& currentPath, int64_t currentSize) = 0;
  virtual void Housekeep() = 0;
  virtual void OnClose() = 0;
};

// The file logger as the foundation sees it.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void SetRotator(std::shared_ptr<ILogRotator> rotator) = 0;
  virtual bool IsAsync() const = 0;
  virtual void SetAsync(bool async) = 0;
  virtual void SetCloseAfterWrite(bool close) = 0;
  virtual void SetProcessMutex(const char* name) = 0;
  virtual void SetLevel(int32_t minimum) = 0;
  virtual bool ShouldLog(int32_t level) const = 0;
  virtual void Log(int32_t level, const std::string& message, const std::string& sourceFile, int32_t line) = 0;
  virtual void Close() = 0;
};

// The main file logger, created at library load and never destroyed.
ILogger* MainFileLogger();

}  // namespace tandrel::log
