// Starts one subsystem the way the program does in each of many child
// processes, each of which then exits with it still running, so that only the
// process's exit ends it. A thread that outlives main, or a singleton ended
// before another thread's last use of it, shows as an abort or a signal
// instead of exit status 0. The children are forked from this single-threaded
// program, each starting from a fresh state, which is much faster than a start
// of the program for each.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "core/thread/thread_task.h"
#include "net/http_task_manager.h"
#include "platform/win/handle_table.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread.h"
#include "platform/win/timer.h"

namespace {

// A worker with a message loop and a timer, left running at exit as a window thread is.
DWORD TimerLoop(void*) {
  SetTimer(nullptr, 1, 1, nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}

// A task that runs until the process ends it.
class CSpinningTask : public util::ThreadTask {
 public:
  ~CSpinningTask() override {
    m_stop = true;
    Join();
  }
  void Run() override {
    while (!m_stop) WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"exit-order spin");
  }
  std::atomic<bool> m_stop{false};
};

struct SSubsystem {
  const char* name;
  void (*start)();
};

const SSubsystem kSubsystems[] = {
    {"log", [] { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"exit-order %d", 1); }},
    {"event-bus", [] { CEventBus::GetInstance(); }},
    {"http-engine", [] { CHttpTaskManager::GetInstance()->Initialize(); }},
    {"window-thread", [] { CloseHandle(CreateThread(nullptr, 0, TimerLoop, nullptr, 0, nullptr)); }},
    {"thread-task", [] { static CSpinningTask task; task.Start(); }},
};

// Side by side, as on a loaded machine.
constexpr int kAtOnce = 8;

// How a child ended, in words; empty for a clean exit.
std::string Fault(int status) {
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return WEXITSTATUS(status) == 0 ? "" : "exit status " + std::to_string(WEXITSTATUS(status));
}

// The subsystem started and ended in <rounds> children; 0 when every one ended cleanly.
int Rounds(const SSubsystem& subsystem, int rounds) {
  int faults = 0;
  for (int round = 0; round < rounds; round += kAtOnce) {
    std::vector<pid_t> children;
    for (int i = 0; i < kAtOnce && round + i < rounds; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        subsystem.start();
        std::exit(0);
      }
      if (child < 0) return 3;
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      const std::string fault = Fault(status);
      if (!fault.empty() && faults++ == 0) std::fprintf(stderr, "%s ended with %s\n", subsystem.name, fault.c_str());
    }
  }
  if (faults > 0) std::fprintf(stderr, "%s: %d of %d ends unclean\n", subsystem.name, faults, rounds);
  return faults == 0 ? 0 : 1;
}

}  // namespace

// exit_order_child <subsystem> <rounds>
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  for (const SSubsystem& subsystem : kSubsystems) {
    if (std::strcmp(subsystem.name, argv[1]) == 0) return Rounds(subsystem, std::atoi(argv[2]));
  }
  return 2;
}
