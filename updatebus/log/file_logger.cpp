/*
 * Turns each log call into a LogItem and gets it into the current log file. Synchronous loggers
 * write in Log itself under m_lock, with retries. Asynchronous ones hold items in m_pending while
 * paused and otherwise pass them to the manager's writer thread, which runs without m_lock. Both
 * paths meet in WriteItem, which formats the line and has PrepareFile ask the rotator for a file.
 * Start and End switch the pause, and DrainPending writes what was held.
 */
#include "updatebus/log/file_logger.h"

#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

#include "updatebus/log/log_line.h"
#include "updatebus/log/log_manager.h"
#include "updatebus/log/log_site.h"
#include "updatebus/sys/file_system.h"
#include "updatebus/sys/system_info.h"
#include "updatebus/util/path_helpers.h"

namespace tandrel::log {

namespace {

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Each failed attempt is followed by a 1 ms sleep, so a line is dropped after 12 tries and at
// least 12 ms.
constexpr int kSyncAttempts = 12;

}  // namespace

bool LogItem::Write() const { return logger->WriteItem(*this); }

// Both report clocks start at the present time; starting from 0 would make the first line look
// like one after a long silence and cause a report.
FileLogger::FileLogger(LogManager& manager, bool synchronous)
    : m_manager(manager), m_synchronous(synchronous), m_lastRunningReport(NowSeconds()), m_lastWrite(NowSeconds()) {}

void FileLogger::SetRotator(std::shared_ptr<ILogRotator> rotator) {
  std::lock_guard lock(m_lock);
  m_rotator = std::move(rotator);
}

void FileLogger::SetProcessMutex(const char* name) {
  std::lock_guard lock(m_lock);
  // Taken only by the synchronous path in Log; the asynchronous path never locks it.
  m_processMutex = std::make_shared<ProcessMutex>(name, false, 100);
}

void FileLogger::Log(int32_t level, const std::string& message, const std::string& sourceFile, int32_t line) {
  // Time and thread id are taken here, on the calling thread, so a line written later still shows
  // when and where it was logged.
  LogItem item{this, level, message, sourceFile, line, FormatTimeText(std::chrono::system_clock::now()),
               SystemInfoImpl::GetInstance()->GetThreadId()};
  if (m_synchronous) {
    for (int attempt = 0; attempt < kSyncAttempts; ++attempt) {
      std::shared_ptr<ProcessMutex> processMutex;
      {
        std::lock_guard lock(m_lock);
        // The copy keeps this mutex object alive until Unlock even if SetProcessMutex replaces it.
        // It is locked before m_lock, so no thread spins on m_lock while this one waits for
        // another process.
        processMutex = m_processMutex;
      }
      if (processMutex) processMutex->Lock();
      bool written;
      {
        std::lock_guard lock(m_lock);
        written = item.Write();
      }
      if (processMutex) processMutex->Unlock();
      if (written) return;
      // A file another process holds for a moment: give it a little time.
      usleep(1000);
    }
    return;
  }
  ++m_logCount;
  // WriteItem refreshes m_lastWrite, so this measures the time since the writer last took an item,
  // quiet spells included. Resetting it below keeps a stalled writer from causing a report on
  // every line.
  if (NowSeconds() - m_lastWrite > 60) {
    ReportState(false);
    m_lastWrite = NowSeconds();
  }
  if (m_paused) {
    std::lock_guard lock(m_lock);
    m_pending.push_back([item] { return item.Write(); });
    return;
  }
  m_manager.PostItem(item);
}

// A synchronous caller must hold m_lock. False means no file could be had, which makes Log try
// again.
bool FileLogger::WriteItem(const LogItem& item) {
  if (!m_synchronous) {
    if (NowSeconds() - m_lastRunningReport > 60) {
      ReportState(true);
      m_lastRunningReport = NowSeconds();
    }
    m_lastWrite = NowSeconds();
  }
  const std::string text = FormatLogLine(item.level, item.timeText, SystemInfoImpl::GetInstance()->GetProcessId(),
                                         item.threadId, item.sourceFile, item.line, item.message);
  // Counts attempts, not lines: one synchronous line that is retried can add up to 12.
  ++m_loggingCount;
  if (!PrepareFile()) {
    if (m_synchronous && m_closeAfterWrite) CloseFileLocked();
    return false;
  }
  std::fwrite(text.data(), 1, text.size(), m_file);
  // Level 0 also echoes to the console; any other minimum turns the echo off.
  if (m_minimumLevel == 0) std::fwrite(text.data(), 1, text.size(), stdout);
  ++m_writtenCount;
  std::fflush(m_file);
  ++m_loggedCount;
  // Closing also gives up the file lock taken in PrepareFile, so another process can write its
  // line.
  if (m_synchronous && m_closeAfterWrite) CloseFileLocked();
  return true;
}

void FileLogger::CloseFileLocked() {
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
    m_fileFd = -1;
  }
  if (m_rotator) m_rotator->OnClose();
}

bool FileLogger::PrepareFile() {
  std::shared_ptr<ILogRotator> rotator = m_rotator;
  if (!rotator) return false;
  // m_lastCheck starts at 0, so the first write already tidies the folder.
  if (NowSeconds() - m_lastCheck > 30) {
    m_lastCheck = NowSeconds();
    rotator->Housekeep();
    ++m_sortedCount;
    // The file may have been moved or deleted, by Housekeep too. Writing on would send lines to a
    // file no longer at that path, so it is dropped and the rotator chooses again.
    if (m_file && !FileSystemImpl::GetInstance()->IsFile(m_currentPath)) {
      std::fclose(m_file);
      m_file = nullptr;
      m_currentPath.clear();
    }
    ++m_checkedCount;
  }
  int64_t size = 0;
  if (m_file) {
    size = std::ftell(m_file);
  } else {
    // With no file open, the old path must not reach the rotator: it skips a candidate equal to
    // the current path, and close-after-write would then move to a new file instead of reopening
    // the same one.
    m_currentPath.clear();
  }
  std::string newPath;
  if (rotator->NextFile(newPath, m_currentPath, size)) {
    if (!m_synchronous) {
      TANDREL_FLOG(m_manager.StateLogger(), kInfo,
                   "logstate : rotate file , curpath {} , newpath {} , curfilesize {}", m_currentPath, newPath, size);
    }
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_currentPath = newPath;
    // The lock lives as long as the open file, and O_CLOEXEC keeps an executed child program from
    // inheriting it. LOCK_NB makes a busy file a failed attempt instead of a wait.
    const int fd = ::open(utils::NormalizeSeparators(newPath).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m_file = ::fdopen(fd, "a");
      m_fileFd = fd;
    } else if (fd >= 0) {
      ::close(fd);
    }
  }
  ++m_rotatedCount;
  return m_file != nullptr;
}

void FileLogger::ReportState(bool running) {
  FileLogger* state = m_manager.StateLogger();
  const int32_t level = running ? kInfo : kWarning;
  const auto handle = reinterpret_cast<intptr_t>(m_file);
  if (running) {
    TANDREL_FLOG(state, level,
                 "logstate : logger running \nmsg queue size {} \nlogcount {} \nloggingcount {} \nloggedcount {} "
                 "\nlogfilepath {} \nlogfilefd {} ",
                 static_cast<uint32_t>(m_manager.QueueSize()), m_logCount.load(), m_loggingCount.load(),
                 m_loggedCount.load(), m_currentPath, handle);
  } else {
    TANDREL_FLOG(state, level,
                 "logstate : logger not running \nmsg queue size {} \nlogcount {} \nloggingcount {} \n"
                 "log_sorted_count {}\nlog_checked_count {}\nlog_rotated_count {}\nloggwrited_count {} \n"
                 "loggedcount {} \nlogfilepath {} \nlogfilefd {} ",
                 static_cast<uint32_t>(m_manager.QueueSize()), m_logCount.load(), m_loggingCount.load(),
                 m_sortedCount.load(), m_checkedCount.load(), m_rotatedCount.load(), m_writtenCount.load(),
                 m_loggedCount.load(), m_currentPath, handle);
  }
}

void FileLogger::Start() {
  // An asynchronous logger is still paused here, so its banner joins m_pending behind the lines
  // already waiting; a synchronous one writes the banner at once, ahead of them.
  Log(kCritical, "===============================log start===============================", __FILE_NAME__, __LINE__);
  if (m_synchronous) {
    DrainPending();
  } else {
    m_manager.PostDrain(this);
  }
  m_paused = false;
}

void FileLogger::End() {
  // Logged before the pause, or an asynchronous logger would put the banner into m_pending.
  Log(kCritical, "===============================log end===============================", __FILE_NAME__, __LINE__);
  m_paused = true;
}

void FileLogger::DrainPending() {
  std::list<std::function<bool()>> pending;
  {
    std::lock_guard lock(m_lock);
    // Swapping empties the list in one short locked step, so the writes below can take m_lock
    // again line by line. Each held line gets a single attempt.
    pending.swap(m_pending);
  }
  for (auto& write : pending) {
    if (m_synchronous) {
      std::lock_guard lock(m_lock);
      write();
    } else {
      write();
    }
  }
}

void FileLogger::Close() {
  std::lock_guard lock(m_lock);
  CloseFileLocked();
}

}  // namespace tandrel::log
