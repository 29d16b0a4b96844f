#include "tests/support/crash_stacks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

extern char** environ;

namespace orva::test {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Made before any crash: a crashed process may hold the allocator's lock, so the handler allocates nothing.
std::string g_pid;
char* g_debugger[10];

void Say(const char* text) {
  const ssize_t ignored = write(STDOUT_FILENO, text, std::strlen(text));
  (void)ignored;
}

void OnCrash(int signal) {
  if (!::testing::internal::InDeathTestChild()) {
    Say("\nthe test crashed (signal ");
    Say(sigabbrev_np(signal) != nullptr ? sigabbrev_np(signal) : "?");
    Say("); the stacks of its threads:\n");
    pid_t debugger = 0;
    if (posix_spawnp(&debugger, "gdb", nullptr, nullptr, g_debugger, environ) == 0) {
      int status = 0;
      waitpid(debugger, &status, 0);
    } else {
      Say("(no debugger to print them)\n");
    }
  }
  // The handler was reset as it ran: the signal again ends the process as crashed, with its usual status.
  raise(signal);
}

}  // namespace

void PrintStacksOnCrash() {
  g_pid = std::to_string(getpid());
  const char* argv[] = {"gdb",        "-nx", "-batch", "-iex", "set debuginfod enabled off", "-p", g_pid.c_str(),
                        "-ex",        "thread apply all bt", nullptr};
  static_assert(std::size(argv) <= std::size(g_debugger));
  for (size_t i = 0; i < std::size(argv); ++i) g_debugger[i] = const_cast<char*>(argv[i]);
  // Where attaching is limited to a process's own ancestors, the debugger is a child: allow it.
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
  struct sigaction action {};
  action.sa_handler = OnCrash;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int signal : kCrashSignals) sigaction(signal, &action, nullptr);
}

}  // namespace orva::test
