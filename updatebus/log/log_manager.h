// Owns every file logger and the writer thread ("log") that asynchronous loggers use.
// One per process, created on first use and never destroyed.
#pragma once

#include <vector>

#include "updatebus/exec/thread_pool_executor.h"
#include "updatebus/log/file_logger.h"

namespace tandrel::log {

class LogManager {
 public:
  static LogManager& GetInstance();

  FileLogger* AddLogger(bool synchronous);
  void StartAll();
  void StopAll();
  bool PostItem(const LogItem& item);
  bool PostDrain(FileLogger* logger);
  int32_t QueueSize() const;

  // The logger that receives the file loggers' own state reports.
  FileLogger* StateLogger();

 private:
  LogManager() = default;

  ThreadPoolExecutor m_writer;
  std::vector<FileLogger*> m_loggers;
  FileLogger* m_stateLogger = nullptr;
  utils::SpinLock m_lock;
  bool m_running = false;
};

}  // namespace tandrel::log
