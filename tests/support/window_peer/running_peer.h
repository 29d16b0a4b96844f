// A window peer serving its window while the test goes on, with what it prints
// read line by line (each read bounded in time). Killed when the object goes.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/program_folder.h"

extern char** environ;

namespace orva::test {

class CServingPeer {
 public:
  CServingPeer(const std::string& windowClass, const std::string& title) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = (ToolsFolder() / "window_peer").string();
    std::vector<std::string> args{program, "serve", windowClass, title};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    m_output = fds[0];
  }
  ~CServingPeer() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_output >= 0) close(m_output);
  }
  CServingPeer(const CServingPeer&) = delete;
  CServingPeer& operator=(const CServingPeer&) = delete;

  // The next line the peer prints, without its line end; empty when none comes in time.
  std::string ReadLine(int timeoutMs = 10000) {
    for (;;) {
      const size_t end = m_pending.find('\n');
      if (end != std::string::npos) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        return line;
      }
      pollfd wait{m_output, POLLIN, 0};
      if (poll(&wait, 1, timeoutMs) <= 0) return {};
      char buffer[4096];
      const ssize_t got = read(m_output, buffer, sizeof buffer);
      if (got <= 0) return {};
      m_pending.append(buffer, size_t(got));
    }
  }

 private:
  pid_t m_pid = -1;
  int m_output = -1;
  std::string m_pending;
};

}  // namespace orva::test
