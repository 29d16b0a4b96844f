// An X server of the test process's own (Xvfb, no window manager), started
// at the first use and ended at exit, for tests that look at raw X windows.
#pragma once

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace orva::test {

// Starts Xvfb and points DISPLAY at it before anything opens the display; one
// per test process, since the window layer keeps its connection to the first.
class CPrivateServer {
 public:
  static CPrivateServer& Instance() {
    static CPrivateServer server;
    return server;
  }
  CPrivateServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                    const_cast<char*>("-noreset"), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1024x768x24"), nullptr};
    const bool started = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    std::string number;
    char c = 0;
    while (started && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) return;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    m_display = XOpenDisplay(nullptr);
  }
  ~CPrivateServer() {
    if (m_display != nullptr) XCloseDisplay(m_display);
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  Display* display() const { return m_display; }

 private:
  pid_t m_pid = 0;
  Display* m_display = nullptr;
};

}  // namespace orva::test
