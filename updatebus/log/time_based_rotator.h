// Chooses the log file by date (and size), and tidies the log folder: the newest files
// stay, older ones move into the backup folder, which keeps the same number. Only files
// named by this rotator's own pattern are ever touched. One spin lock guards the
// settings; the file work of Housekeep runs outside it.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "updatebus/log/logger.h"
#include "updatebus/util/spin_lock.h"

namespace tandrel::log {

class TimeBasedRotator : public ILogRotator {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  TimeBasedRotator(std::string directory, std::string baseName, Clock clock = nullptr);

  TimeBasedRotator& SetDaily();
  TimeBasedRotator& SetMaxFileCount(int32_t count);
  TimeBasedRotator& SetBackupDir(const std::string& subdirectory);
  TimeBasedRotator& DisablePid();
  TimeBasedRotator& SetMaxFileSize(int64_t bytes);

  bool NextFile(std::string& newPath, const std::string& currentPath, int64_t currentSize) override;
  void Housekeep() override;
  void OnClose() override;

  // Whether a file name is one this rotator writes.
  bool IsOwnFileName(const std::string& name) const;

 private:
  std::string BuildName(const std::tm& local, int millis, int counter) const;
  std::vector<std::string> Scan(const std::string& directory) const;
  void Keep(int32_t count, const std::vector<std::string>& files, const std::function<void(const std::string&)>& action);

  utils::SpinLock m_lock;
  std::string m_directory;
  std::string m_baseName;
  bool m_daily = true;
  bool m_hourly = false;
  int64_t m_maxSize = 0;
  bool m_appendPid = true;
  int32_t m_keepCount = 0;
  std::string m_backupDir;
  int32_t m_lastHour = 0;
  int32_t m_lastDay = 0;
  bool m_forced = true;
  Clock m_clock;
};

}  // namespace tandrel::log
