#include "updatebus/tools/common_tool.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "updatebus/log/log_site.h"
#include "updatebus/util/md5.h"
#include "updatebus/util/path_helpers.h"

extern char** environ;

namespace assistantOrvane {

using tandrel::log::kInfo;

namespace {

constexpr int kPollMs = 10;
constexpr int64_t kQuietLimitMs = 3000;
constexpr int64_t kHardLimitMs = 10000;

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = list.find(':', start);
    const std::string folder = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace

CCommonTool* CCommonTool::GetInstance() {
  static auto* instance = new CCommonTool;
  return instance;
}

std::string CCommonTool::ToolPath() const {
  if (!m_toolPath.empty()) return m_toolPath;
  const std::string beside = utils::GetExeDirectory() + "aapt";
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  return FindOnPath("aapt");
}

// The version name stops at its own closing apostrophe, so attributes printed after it
// never become part of it.
bool ParseBadging(const std::string& output, std::string& packageName, std::string& versionName,
                  std::string& versionCode) {
  static const std::regex badging(R"(\bpackage: name='(\w[^']*)' versionCode='(\d+)' versionName='([^']*)')");
  std::smatch match;
  if (!std::regex_search(output, match, badging)) return false;
  packageName = match[1];
  versionCode = match[2];
  versionName = match[3];
  return true;
}

bool CCommonTool::ExecCmd(const std::string& packagePath, std::string& packageName, std::string& versionName,
                          std::string& versionCode) {
  const std::vector<std::string> arguments{ToolPath(), "d", "badging", utils::NormalizeSeparators(packagePath)};
  std::string output;
  if (!arguments[0].empty() && ExecSysCmd(arguments, output) &&
      ParseBadging(output, packageName, versionName, versionCode)) {
    return true;
  }
  TANDREL_LOG(kInfo, "[CCommonTool::ExecCmd]:cmd:%s d badging %s, ret_msg:%s", arguments[0].c_str(),
              tandrel::log::LogSafe(arguments[3]).c_str(), tandrel::log::LogSafe(output).c_str());
  return false;
}

bool CCommonTool::ExecSysCmd(const std::vector<std::string>& arguments, std::string& output) {
  if (arguments.empty()) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    output = "CreatePipe error";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    output = "ExecCmd CreateProcess error";
    ::close(fds[0]);
    return false;
  }

  const int64_t start = SteadyMs();
  bool exited = false;
  bool loggedOver = false;
  char buffer[65536];
  for (;;) {
    pollfd wait{fds[0], POLLIN, 0};
    if (::poll(&wait, 1, kPollMs) > 0 && (wait.revents & POLLIN)) {
      const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
      if (got > 0) {
        output.append(buffer, static_cast<size_t>(got));
        continue;
      }
    }
    if (!exited) exited = ::waitpid(child, nullptr, WNOHANG) == child;
    const int64_t elapsed = SteadyMs() - start;
    if (exited) {
      if (!loggedOver) TANDREL_LOG(kInfo, "wait aapt process over");
      loggedOver = true;
      if (!output.empty() || elapsed > kQuietLimitMs) break;
    }
    if (elapsed > kHardLimitMs) {
      TANDREL_LOG(kInfo, "wait aapt process timeout");
      break;
    }
  }
  ::close(fds[0]);
  if (!exited) {
    // A tool still running after the limit is stopped, never left behind.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  return true;
}

std::string CCommonTool::GetFileMd5(const std::string& path) {
  CMD5 md5;
  char digest[33] = {};
  return md5.HashFile(path, digest) ? std::string(digest) : std::string();
}

std::string CCommonTool::GetParentDirectory(const std::string& path) { return utils::GetParentDirectory(path); }

uint64_t CCommonTool::GetCurrentTick() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
  return ms & 0xFFFFFFFFu;
}

}  // namespace assistantOrvane
