// How long the program takes from its exec to its main window mapped on the
// display, with the in-memory presentation host, against the office suite's
// presentation program from its exec to its first window on the same display.
// Each start gets a fresh program folder, and the office suite a fresh
// profile, as a first start on a new machine would. Prints the medians and
// their ratio. Runs on the display DISPLAY names (scripts/bench/program_start.sh
// starts a private one).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/program_folder.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kProgramRounds = 5;
constexpr int kOfficeRounds = 3;
constexpr auto kLimit = std::chrono::seconds(120);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Starts the program in a process group of its own, so that it and every child it starts can be ended together.
pid_t Spawn(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  return pid;
}

void EndGroup(pid_t pid) {
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

bool ClassMatches(Display* x, Window window, const std::function<bool(const std::string&)>& wanted) {
  XClassHint hint{};
  if (!XGetClassHint(x, window, &hint)) return false;
  const bool matches = wanted(hint.res_class ? hint.res_class : "") || wanted(hint.res_name ? hint.res_name : "");
  XFree(hint.res_name);
  XFree(hint.res_class);
  return matches;
}

// Milliseconds from the exec to the first top-level window of a wanted class
// mapped on the display; negative when none came within the limit.
double TimeToWindow(Display* x, const std::vector<std::string>& command,
                    const std::function<bool(const std::string&)>& wanted) {
  XSync(x, True);
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(command);
  if (pid < 0) return -1;
  double elapsed = -1;
  while (elapsed < 0 && Clock::now() - start < kLimit) {
    if (!XPending(x)) {
      // Wakes on the display's descriptor, or every 10 ms to look at the clock.
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(ConnectionNumber(x), &ready);
      timeval wait{0, 10000};
      select(ConnectionNumber(x) + 1, &ready, nullptr, nullptr, &wait);
      continue;
    }
    XEvent event;
    XNextEvent(x, &event);
    if (event.type == MapNotify && ClassMatches(x, event.xmap.window, wanted)) {
      elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  EndGroup(pid);
  return elapsed;
}

}  // namespace

int main() {
  using namespace orva::test;
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) {
    std::fprintf(stderr, "no display: set DISPLAY, or run scripts/bench/program_start.sh\n");
    return 1;
  }
  // Top-level windows are the root's children: their mapping is told to whoever listens on the root.
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);

  std::vector<double> program, office;
  for (int round = 0; round < kProgramRounds; ++round) {
    const std::filesystem::path root = EnterFreshWorld();
    std::filesystem::create_directory_symlink(RunFolder() / "Skins", root / "home" / "Skins");
    const double ms = TimeToWindow(x, {(RunFolder() / "Orvashow").string()},
                                   [](const std::string& name) { return name == "Orvashow"; });
    if (ms < 0) {
      std::fprintf(stderr, "the program showed no main window\n");
      return 1;
    }
    program.push_back(ms);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  for (int round = 0; round < kOfficeRounds; ++round) {
    const std::filesystem::path root = EnterFreshWorld();
    const std::string profile = "-env:UserInstallation=file://" + (root / "office-profile").string();
    // Without the splash, the first window is the presentation program's own.
    const double ms = TimeToWindow(x, {"soffice", "--impress", "--nologo", "--norestore", profile},
                                   [](const std::string& name) {
                                     return name.rfind("libreoffice", 0) == 0 || name.rfind("soffice", 0) == 0 ||
                                            name.rfind("Soffice", 0) == 0;
                                   });
    if (ms < 0) {
      std::fprintf(stderr, "the office suite showed no window\n");
      return 1;
    }
    office.push_back(ms);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  XCloseDisplay(x);

  const double programMs = Median(program), officeMs = Median(office);
  std::printf("Orvashow exec to main window mapped:        median %.0f ms\n", programMs);
  std::printf("soffice --impress exec to its first window: median %.0f ms\n", officeMs);
  std::printf("ratio: %.2fx (goal <= 0.25x)\n", programMs / officeMs);
  return 0;
}
