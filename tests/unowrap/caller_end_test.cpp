// A caller that ends without Shutdown, by returning from main or by being
// killed, takes the office it started with it: no office process and no private
// folder of it remain, and the presentation it had open opens at the next start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "own_office.h"

extern char** environ;

namespace orva::test {
namespace {

using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds patience) {
  auto deadline = Clock::now() + patience;
  while (!condition()) {
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The caller program, with its standard output on a pipe of ours.
class CallerProcess {
 public:
  CallerProcess(const std::filesystem::path& presentation, const char* ending) {
    int output[2], input[2];
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(input, O_CLOEXEC) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    std::string program = UNOWRAP_CALLER, library = UNOWRAP_LIBRARY, path = presentation.string();
    std::string mode = ending;
    char* argv[] = {program.data(), library.data(), path.data(), mode.data(), nullptr};
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ) != 0) {
      m_pid = -1;
    }
    m_started = m_pid;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    close(input[0]);
    m_output = output[0];
    m_input = input[1];
  }
  // Ends whatever of it is left, so that a failing run leaves nothing behind.
  ~CallerProcess() {
    auto folder = OfficeFolderOf(m_started);
    for (pid_t office : OfficePidsOf(m_started)) {
      kill(office, SIGKILL);
    }
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    close(m_output);
    EndInput();
    if (!folder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
  CallerProcess(const CallerProcess&) = delete;
  CallerProcess& operator=(const CallerProcess&) = delete;

  pid_t Pid() const { return m_pid; }

  // The first line it writes, or empty when it writes none in time.
  std::string FirstLine(std::chrono::seconds patience) {
    std::string line;
    auto deadline = Clock::now() + patience;
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd ready{m_output, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) {
        continue;
      }
      char buffer[256];
      ssize_t count = read(m_output, buffer, sizeof buffer);
      if (count <= 0) {
        break;
      }
      line.append(buffer, static_cast<size_t>(count));
    }
    return line.substr(0, line.find('\n'));
  }

  void Kill() { kill(m_pid, SIGKILL); }
  // Lets a caller that waits for the end of its input go on.
  void EndInput() {
    if (m_input >= 0) {
      close(m_input);
      m_input = -1;
    }
  }

  // Whether it ended (and was reaped) in time.
  bool Ended(std::chrono::seconds patience) {
    bool ended = WaitFor([this] { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; }, patience);
    if (ended) {
      m_pid = -1;
    }
    return ended;
  }

 private:
  pid_t m_pid = -1;
  pid_t m_started = -1;
  int m_output = -1;
  int m_input = -1;
};

struct CallerEnding {
  const char* how;
  const char* mode;  // what the caller does after the open
};

// The office that a caller's end takes with it leaves its lock on the file, so
// each caller's open also shows that the lock of the one before is no hindrance.
const CallerEnding kEndings[] = {
    {"returns from main", "return"},
    {"is killed", "wait"},
};

class CallerEndTest : public OwnOfficeTest {
 protected:
  void SetUp() override {
    OwnOfficeTest::SetUp();
    setenv("ORVASHOW_OFFICE_HEADLESS", "1", 1);
    m_folder = std::filesystem::temp_directory_path() / ("unowrap-caller-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    unsetenv("ORVASHOW_OFFICE_HEADLESS");
    std::filesystem::remove_all(m_folder);
    OwnOfficeTest::TearDown();
  }

  std::filesystem::path m_folder;
};

TEST_F(CallerEndTest, TheOfficeEndsWithItsCallerAndTheDocumentOpensAgain) {
  const auto presentation = m_folder / "lesson one.odp";
  for (const CallerEnding& ending : kEndings) {
    SCOPED_TRACE(std::string("a caller that ") + ending.how);
    CallerProcess caller(presentation, ending.mode);
    ASSERT_GT(caller.Pid(), 0);
    ASSERT_EQ(caller.FirstLine(std::chrono::seconds(60)), "opened") << "the previous caller left the document locked";
    const pid_t callerPid = caller.Pid();
    const auto folder = OfficeFolderOf(callerPid);
    ASSERT_FALSE(folder.empty());
    if (std::string(ending.mode) == "wait") {
      caller.Kill();
    } else {
      caller.EndInput();
    }
    EXPECT_TRUE(caller.Ended(std::chrono::seconds(30)));
    EXPECT_TRUE(WaitFor([&] { return OfficePidsOf(callerPid).empty(); }, std::chrono::seconds(30)))
        << "its office still runs";
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(folder); }, std::chrono::seconds(10)))
        << folder << " is left";
  }

  ASSERT_TRUE(Application().Initialize(true, nullptr));
  auto* reopened = Application().GetDocuments()->OpenDocumentEx(0, presentation.wstring().c_str());
  EXPECT_NE(reopened, nullptr) << "a new start cannot open what the last caller had open";
  Application().Shutdown();
}

}  // namespace
}  // namespace orva::test
