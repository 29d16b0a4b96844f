// Writes log lines to the file its rotator chooses. Synchronous loggers write on the
// calling thread under the logger's spin lock (and, when set, a named process mutex),
// so lines of all threads never interleave; asynchronous ones hand lines to the log
// manager's single writer thread. A logger is born paused: lines wait in pending until
// Start, which writes them after its banner. Owned by the LogManager, never destroyed.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "updatebus/log/logger.h"
#include "updatebus/sys/process_mutex.h"
#include "updatebus/util/spin_lock.h"

namespace tandrel::log {

class LogManager;
class FileLogger;

struct LogItem {
  FileLogger* logger = nullptr;
  int32_t level = 0;
  std::string message;
  std::string sourceFile;
  int32_t line = 0;
  std::string timeText;
  uint32_t threadId = 0;

  bool Write() const;
};

class FileLogger : public ILogger {
 public:
  FileLogger(LogManager& manager, bool synchronous);

  void SetRotator(std::shared_ptr<ILogRotator> rotator) override;
  bool IsAsync() const override { return !m_synchronous; }
  void SetAsync(bool async) override { m_synchronous = !async; }
  void SetCloseAfterWrite(bool close) override { m_closeAfterWrite = close; }
  void SetProcessMutex(const char* name) override;
  void SetLevel(int32_t minimum) override { m_minimumLevel = minimum; }
  bool ShouldLog(int32_t level) const override { return level >= m_minimumLevel; }
  void Log(int32_t level, const std::string& message, const std::string& sourceFile, int32_t line) override;
  void Close() override;

  void Start();
  void End();
  void DrainPending();
  bool WriteItem(const LogItem& item);

 private:
  bool PrepareFile();
  void CloseFileLocked();
  void ReportState(bool running);

  LogManager& m_manager;
  utils::SpinLock m_lock;
  std::shared_ptr<ILogRotator> m_rotator;
  std::string m_currentPath;
  std::atomic<int32_t> m_minimumLevel{0};
  std::FILE* m_file = nullptr;
  int m_fileFd = -1;
  std::atomic<bool> m_paused{true};
  std::list<std::function<bool()>> m_pending;
  int64_t m_lastCheck = 0;
  std::atomic<bool> m_synchronous;
  std::atomic<bool> m_closeAfterWrite{false};
  std::shared_ptr<ProcessMutex> m_processMutex;
  std::atomic<uint64_t> m_logCount{0}, m_loggingCount{0}, m_sortedCount{0}, m_checkedCount{0}, m_rotatedCount{0},
      m_writtenCount{0}, m_loggedCount{0};
  std::atomic<int64_t> m_lastRunningReport;
  std::atomic<int64_t> m_lastWrite;
};

}  // namespace tandrel::log
