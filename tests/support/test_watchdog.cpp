#include "tests/support/test_watchdog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace orva::test {
namespace {

constexpr std::chrono::seconds kDebuggerPatience{60};

struct SLiveProcess {
  pid_t pid = 0;
  pid_t parent = 0;
  std::string name;
};

// Every process that runs now, zombies left out.
std::vector<SLiveProcess> LiveProcesses() {
  std::vector<SLiveProcess> processes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string number = entry.path().filename().string();
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;  // self, net, ...
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.find('(') == std::string::npos) continue;
    // The name in brackets may hold spaces: the parent follows the state after its closing bracket.
    const size_t close = line.rfind(')');
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    SLiveProcess process;
    if (!(rest >> state >> process.parent) || state == 'Z') continue;
    process.pid = std::stoi(number);
    process.name = line.substr(line.find('(') + 1, close - line.find('(') - 1);
    processes.push_back(process);
  }
  return processes;
}

// The processes this one started that still run.
std::vector<pid_t> LiveChildren() {
  std::vector<pid_t> children;
  for (const SLiveProcess& process : LiveProcesses()) {
    if (process.parent == getpid()) children.push_back(process.pid);
  }
  return children;
}

// The processes under this one, each after its parent: a hang may lie in the program a test drives, or in what
// that program started in turn.
std::vector<SLiveProcess> LiveDescendants() {
  const std::vector<SLiveProcess> all = LiveProcesses();
  std::vector<SLiveProcess> found;
  std::vector<pid_t> parents{getpid()};
  for (size_t next = 0; next < parents.size(); ++next) {
    for (const SLiveProcess& process : all) {
      if (process.parent == parents[next]) {
        found.push_back(process);
        parents.push_back(process.pid);
      }
    }
  }
  return found;
}

void PrintThreadStacksOf(pid_t pid) {
  const std::string target = std::to_string(pid);
  const char* argv[] = {"gdb",       "-nx", "-batch", "-iex", "set debuginfod enabled off", "-p", target.c_str(), "-ex",
                        "thread apply all bt", nullptr};
  pid_t debugger = 0;
  if (posix_spawnp(&debugger, "gdb", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    std::cout << "(no debugger to print them)" << std::endl;
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + kDebuggerPatience;
  while (waitpid(debugger, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(debugger, SIGKILL);
      waitpid(debugger, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void EndLiveChildren() {
  for (pid_t child : LiveChildren()) {
    std::cout << "ending process " << child << ", which the test left running" << std::endl;
    kill(child, SIGKILL);
  }
}

std::chrono::seconds ProgramBound() {
  const char* text = std::getenv("ORVA_TEST_BOUND_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? std::chrono::seconds(seconds) : kDefaultTestBound;
}

// Arms the watchdog afresh at each stage of the run, naming the stage it watches.
class CTestBound : public ::testing::EmptyTestEventListener {
 public:
  explicit CTestBound(std::chrono::seconds bound) : m_bound(bound) {}

  void OnTestSuiteStart(const ::testing::TestSuite& suite) override {
    Arm(std::string("the set-up of ") + suite.name());
  }
  void OnTestStart(const ::testing::TestInfo& test) override {
    Arm(std::string(test.test_suite_name()) + "." + test.name());
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    Arm(std::string("what followed ") + test.test_suite_name() + "." + test.name());
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { Arm("the program's end"); }

 private:
  void Arm(const std::string& stage) {
    m_watchdog.reset();
    m_watchdog = std::make_unique<CTestWatchdog>(m_bound, [stage, bound = m_bound] {
      std::cout << "[  FAILED  ] " << stage << " ran past its bound of " << bound.count() << " s" << std::endl;
    });
  }

  std::chrono::seconds m_bound;
  std::unique_ptr<CTestWatchdog> m_watchdog;
};

}  // namespace

CTestWatchdog::CTestWatchdog(std::chrono::seconds patience, std::function<void()> onExpiry)
    : m_owner(getpid()), m_watch(new SWatch) {
  m_watch->thread = std::thread([watch = m_watch, patience, onExpiry = std::move(onExpiry)] {
    Watch(*watch, patience, onExpiry);
  });
}

CTestWatchdog::~CTestWatchdog() {
  if (getpid() != m_owner) return;
  {
    std::lock_guard hold(m_watch->lock);
    m_watch->finished = true;
  }
  m_watch->changed.notify_all();
  m_watch->thread.join();
  delete m_watch;
}

void CTestWatchdog::Watch(SWatch& watch, std::chrono::seconds patience, const std::function<void()>& onExpiry) {
  std::unique_lock hold(watch.lock);
  if (watch.changed.wait_for(hold, patience, [&watch] { return watch.finished; })) {
    return;
  }
  std::cout << "the test ran past " << patience.count() << " s; the stacks of its threads:" << std::endl;
  PrintAllThreadStacks();
  for (const SLiveProcess& process : LiveDescendants()) {
    std::cout << "the stacks of process " << process.pid << " (" << process.name << "), which the test started:"
              << std::endl;
    PrintThreadStacksOf(process.pid);
  }
  onExpiry();
  EndLiveChildren();
  std::_Exit(kFailExitCode);
}

void PrintAllThreadStacks() {
  // Where attaching is limited to a process's own ancestors, the debugger is a child: allow it.
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
  PrintThreadStacksOf(getpid());
}

void BoundEveryTest() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CTestBound(ProgramBound()));
  // A process a test left running would keep the run waiting on its output. Registered
  // before any test runs, this comes after the static objects the tests made are gone,
  // so a display or office that such an object ends on its own is not ended here.
  static const pid_t program = getpid();
  std::atexit([] {
    if (getpid() == program) EndLiveChildren();
  });
}

}  // namespace orva::test
