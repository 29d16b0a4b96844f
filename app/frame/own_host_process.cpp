/*
 * Finds and ends processes by reading /proc. A process counts as this program's own when the chain
 * of its parents leads back here, and the kill functions build on that test together with the
 * executable's name.
 */
#include "app/frame/own_host_process.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/process/process_lookup.h"
#include "platform/win/utf8.h"

namespace {

// The parent of a process from /proc/<pid>/stat: the field after the name,
// which is in parentheses and may itself hold blanks and parentheses.
pid_t ParentOf(pid_t process) {
  const std::string text = ReadProcessRecord(static_cast<DWORD>(process), "stat");
  const size_t close = text.rfind(')');
  // The last parenthesis ends the name. In "12 (a) b) S 77" the parent begins four characters
  // after it, past the blank, the state letter and another blank.
  if (close == std::string::npos || close + 4 > text.size()) return 0;
  return static_cast<pid_t>(std::atoi(text.c_str() + close + 4));
}

bool DescendsFromUs(pid_t process) {
  const pid_t self = getpid();
  // Starts at the parent, so this process is not its own descendant and cannot be killed by name.
  // An unreadable record gives 0 and ends the walk as "not ours".
  for (pid_t current = ParentOf(process); current > 1; current = ParentOf(current)) {
    if (current == self) return true;
  }
  return false;
}

std::wstring ExecutableName(pid_t process) {
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", error);
  return error ? std::wstring() : orva::win::FromUtf8(target.filename().string());
}

}  // namespace

bool IsOwnHostProcess(int process) {
  return process > 0 && (process == getpid() || DescendsFromUs(static_cast<pid_t>(process)));
}

int KillOwnProcesses(const std::wstring& name, bool all) {
  int ended = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string folder = entry.path().filename().string();
    // Only folders named by digits alone are processes.
    if (folder.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t process = static_cast<pid_t>(std::atoi(folder.c_str()));
    if (!ProcessNameMatches(ExecutableName(process), name) || !DescendsFromUs(process)) continue;
    // A process that could not be signalled is not counted, and the search goes on.
    if (kill(process, SIGKILL) != 0) continue;
    ++ended;
    if (!all) break;
  }
  return ended;
}

bool KillOwnHostProcess(const std::wstring& name) { return KillOwnProcesses(name, false) > 0; }

bool KillOwnHostProcessWithRetries(const std::wstring& name, int attempts, int pauseMs) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const bool ended = KillOwnHostProcess(name);
    // Also waits after a successful kill, before reporting it.
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    if (ended) return true;
  }
  return false;
}
