#include "updatebus/sys/process_mutex.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "platform/win/runtime_folder.h"
#include "updatebus/log/log_site.h"

namespace tandrel {

namespace {

// A mutex name may hold characters a file name may not; they become "_".
// The lock lives in the user's own runtime folder: one in the shared temporary
// folder could be planted as a link, or held by another user to stall the logger.
std::optional<std::string> LockFilePath(const std::string& name) {
  std::optional<std::filesystem::path> folder = orva::win::RuntimeFolder();
  if (!folder) return std::nullopt;
  std::string safe;
  for (char ch : name) safe += (ch == '/' || ch == '\\' || ch == '\0') ? '_' : ch;
  return (*folder / ("tandrel-mutex-" + safe + ".lock")).string();
}

}  // namespace

ProcessMutex::ProcessMutex(const char* name, bool logErrors, int32_t timeoutMs)
    : m_name(name ? name : ""), m_logErrors(logErrors), m_timeoutMs(timeoutMs) {
  const std::optional<std::string> path = LockFilePath(m_name);
  if (path) m_fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m_fd < 0 && m_logErrors) {
    TANDREL_FLOG(log::MainFileLogger(), log::kCritical, "create process mutex {} failed , lasterror {}", m_name,
                 path ? errno : EACCES);
  }
}

ProcessMutex::~ProcessMutex() {
  Unlock();
  if (m_fd >= 0) ::close(m_fd);
}

bool ProcessMutex::Lock() {
  if (m_fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
  for (;;) {
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
      m_held = true;
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (m_logErrors) TANDREL_FLOG(log::MainFileLogger(), log::kInfo, "get process mutex {} failed", m_name);
  return false;
}

void ProcessMutex::Unlock() {
  if (m_fd >= 0 && m_held) {
    ::flock(m_fd, LOCK_UN);
    m_held = false;
  }
}

}  // namespace tandrel
