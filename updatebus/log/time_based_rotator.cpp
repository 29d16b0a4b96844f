/*
 * Chooses the file a logger writes to and limits how many old ones stay. NextFile keeps the
 * current file until the period changes, the size limit is reached or OnClose forces a new choice,
 * then probes numbered names for a usable one. Housekeep finds files by the same name pattern,
 * moves the older ones to the backup folder, if one is set, and deletes the surplus there. m_lock
 * guards the settings and the rotation state.
 */
#include "updatebus/log/time_based_rotator.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <regex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "updatebus/sys/file_system.h"
#include "updatebus/sys/system_info.h"
#include "updatebus/util/path_helpers.h"

namespace tandrel::log {

namespace {

// File names are appended to folders by plain concatenation, so a non-empty folder must end in a
// separator.
std::string WithSeparator(std::string path) {
  path = utils::NormalizeSeparators(path);
  if (!path.empty() && path.back() != utils::kSeparator) path += utils::kSeparator;
  return path;
}

// opened means the file was both opened and locked; full is only worked out in that case.
struct Probe {
  bool opened = false;
  bool full = false;
};

// Opens the candidate for appending (creating it) with other writers kept out.
Probe ProbeFile(const std::string& path, int64_t maxSize) {
  Probe probe;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return probe;
  // A file locked by another writer counts as not opened. The lock is given up again before
  // returning, so a caller must take its own and may still find the file busy.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    probe.opened = true;
    struct stat st {};
    probe.full = maxSize > 0 && ::fstat(fd, &st) == 0 && st.st_size >= maxSize;
    ::flock(fd, LOCK_UN);
  }
  ::close(fd);
  return probe;
}

std::string RegexEscape(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  // The replacement puts a backslash before each matched character, so "my.app" becomes "my\.app"
  // and its dot matches only a dot.
  return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

// An empty folder stays empty, which NextFile and Housekeep take as a reason to do nothing. An
// empty clock falls back to the system clock.
TimeBasedRotator::TimeBasedRotator(std::string directory, std::string baseName, Clock clock)
    : m_directory(directory.empty() ? directory : WithSeparator(directory)),
      m_baseName(std::move(baseName)),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

TimeBasedRotator& TimeBasedRotator::SetDaily() {
  std::lock_guard lock(m_lock);
  m_daily = true;
  m_hourly = false;
  return *this;
}

TimeBasedRotator& TimeBasedRotator::SetMaxFileCount(int32_t count) {
  std::lock_guard lock(m_lock);
  // 0 turns housekeeping off altogether; a negative count removes nothing, because Keep returns
  // early.
  m_keepCount = count;
  return *this;
}

TimeBasedRotator& TimeBasedRotator::SetBackupDir(const std::string& subdirectory) {
  std::lock_guard lock(m_lock);
  m_backupDir = subdirectory.empty() ? subdirectory : WithSeparator(subdirectory);
  return *this;
}

TimeBasedRotator& TimeBasedRotator::DisablePid() {
  std::lock_guard lock(m_lock);
  m_appendPid = false;
  return *this;
}

TimeBasedRotator& TimeBasedRotator::SetMaxFileSize(int64_t bytes) {
  std::lock_guard lock(m_lock);
  m_maxSize = bytes;
  return *this;
}

void TimeBasedRotator::OnClose() {
  std::lock_guard lock(m_lock);
  // Makes the next NextFile choose afresh, even if day and size would let the current file stay.
  m_forced = true;
}

// With base "app", a daily name is app_2024-03-05.log, and counter 2 gives app_2024-03-05.2.log.
// Hourly names add "-14"; with neither setting, minutes, seconds and milliseconds follow as well.
// A process id, if enabled, stands before the counter.
std::string TimeBasedRotator::BuildName(const std::tm& local, int millis, int counter) const {
  std::string stamp = fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  if (!m_daily) {
    stamp += fmt::format("-{:02}", local.tm_hour);
    if (!m_hourly) stamp += fmt::format("-{:02}-{:02}.{:03}", local.tm_min, local.tm_sec, millis);
  }
  std::string name = m_directory + m_baseName + "_" + stamp;
  if (m_appendPid) name += "." + std::to_string(SystemInfoImpl::GetInstance()->GetProcessId());
  if (counter > 0) name += "." + std::to_string(counter);
  return name + ".log";
}

bool TimeBasedRotator::NextFile(std::string& newPath, const std::string& currentPath, int64_t currentSize) {
  std::lock_guard lock(m_lock);
  if (m_directory.empty() || m_baseName.empty()) return false;
  const auto now = m_clock();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const int millis =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);

  const bool forced = m_forced;
  // Cleared at once, so one OnClose forces one choice.
  m_forced = false;
  // An empty current path or a reached size limit skips the period check; otherwise false tells
  // the caller to go on with its file.
  if (!forced && !currentPath.empty() && !(m_maxSize > 0 && currentSize >= m_maxSize)) {
    if (!m_daily && !m_hourly) return false;
    if (local.tm_mday == m_lastDay && (m_daily || local.tm_hour == m_lastHour)) return false;
  }

  // The folder comes first, so that the probes can create their candidates.
  FileSystemImpl::GetInstance()->CreateDirectories(m_directory);
  std::string name;
  for (int counter = 0;; ++counter) {
    name = BuildName(local, millis, counter);
    const Probe probe = ProbeFile(name, m_maxSize);
    // A forced choice accepts a name it could not lock, so a logger that closes after each line
    // retries the same busy file instead of spreading over numbered ones. An unforced choice moves
    // on and gives up if counter 65 fails too.
    if (!probe.opened && !forced) {
      // Nothing can be opened here (the folder is gone or read-only): keep the old file.
      if (counter > 64) return false;
      continue;
    }
    // If app_2024-03-05.log is full, the next turn tries app_2024-03-05.1.log.
    if (probe.full || name == currentPath) continue;
    break;
  }
  // Recorded only once a file is chosen, so a failed change of day is tried again on the next
  // call.
  m_lastHour = local.tm_hour;
  m_lastDay = local.tm_mday;
  newPath = name;
  return true;
}

// Accepts the three stamp lengths of BuildName and any number of numeric parts after them, which
// covers process id and counter. A change to BuildName must be matched here, or housekeeping will
// overlook the new files.
bool TimeBasedRotator::IsOwnFileName(const std::string& name) const {
  const std::regex own("^" + RegexEscape(m_baseName) +
                       R"(_\d{4}-\d{2}-\d{2}(-\d{2}(-\d{2}-\d{2}\.\d{3})?)?(\.\d+)*\.log$)");
  return std::regex_match(name, own);
}

// Newest first; equal times keep the reverse order of discovery.
std::vector<std::string> TimeBasedRotator::Scan(const std::string& directory) const {
  std::vector<std::pair<int64_t, std::string>> found;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      const std::string full = directory + name;
      if (!IsOwnFileName(name) || utils::PathType(full) != 1) continue;
      found.emplace_back(utils::FileTime(full), full);
    }
    ::closedir(dir);
  }
  std::reverse(found.begin(), found.end());
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> files;
  for (auto& [time, path] : found) files.push_back(path);
  return files;
}

// Relies on the newest-first order of Scan: with a count of 7 and nine files, the action gets
// indexes 7 and 8, the two oldest.
void TimeBasedRotator::Keep(int32_t count, const std::vector<std::string>& files,
                            const std::function<void(const std::string&)>& action) {
  if (count <= 0) return;
  for (size_t i = static_cast<size_t>(count); i < files.size(); ++i) action(files[i]);
}

void TimeBasedRotator::Housekeep() {
  std::string directory, backup;
  int32_t keep;
  {
    std::lock_guard lock(m_lock);
    if (m_directory.empty() || m_baseName.empty() || m_keepCount == 0) return;
    // Settings are copied so that the slow folder work runs without m_lock and does not hold up
    // NextFile.
    directory = m_directory;
    backup = m_backupDir.empty() ? std::string() : m_directory + m_backupDir;
    keep = m_keepCount;
  }
  auto remove = [](const std::string& path) { std::remove(path.c_str()); };
  if (backup.empty()) {
    Keep(keep, Scan(directory), remove);
    return;
  }
  IFileSystem* fs = FileSystemImpl::GetInstance();
  fs->CreateDirectories(backup);
  Keep(keep, Scan(directory), [&](const std::string& path) {
    const std::string name = fs->FileName(path);
    if (!name.empty()) fs->Move(path, backup + name);
  });
  // Scanned after the moves, so files that have just arrived count towards the backup folder's own
  // limit.
  Keep(keep, Scan(backup), remove);
}

}  // namespace tandrel::log
