#include "platform/maker/calculator/desktop_calculator.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace orva::calculator {

namespace {

constexpr const char* kCalculators[] = {"galculator", "gnome-calculator", "kcalc", "qalculate-gtk", "mate-calc",
                                        "xcalc"};
constexpr std::chrono::seconds kEndBound{3};

bool IsProgram(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

CDesktopCalculator::~CDesktopCalculator() { End(); }

// Only absolute folders of the search path: never the current one.
std::string CDesktopCalculator::Find() {
  const char* path = std::getenv("PATH");
  for (const char* name : kCalculators) {
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
      if (!folder.empty() && folder[0] == '/' && IsProgram(folder + "/" + name)) {
        return folder + "/" + name;
      }
    }
  }
  return {};
}

bool CDesktopCalculator::Start() {
  const std::string program = Find();
  if (program.empty()) {
    return false;
  }
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  return posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 || (m_pid = -1, false);
}

bool CDesktopCalculator::Ended() {
  if (m_pid <= 0) {
    return true;
  }
  if (waitpid(m_pid, nullptr, WNOHANG) != m_pid) {
    return false;
  }
  m_pid = -1;
  return true;
}

void CDesktopCalculator::End() {
  if (m_pid <= 0) {
    return;
  }
  kill(m_pid, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + kEndBound;
  while (!Ended() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }
}

}  // namespace orva::calculator
