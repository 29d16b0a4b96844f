// Every subsystem that owns threads ends cleanly when the process exits with
// it still running: its threads are stopped and joined before the static
// objects they use go, in one order, so no exit aborts or dies of a signal.
// Each subsystem starts and ends in 200 processes.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_folder.h"

extern char** environ;

namespace orva::test {
namespace {

constexpr int kRounds = 200;

const char* const kSubsystems[] = {"log", "event-bus", "http-engine", "window-thread", "thread-task"};

// The helper that starts and ends the subsystem kRounds times; -1 when it cannot start.
pid_t StartRounds(const char* subsystem) {
  std::string program = EXIT_ORDER_CHILD;
  std::string name = subsystem;
  std::string rounds = std::to_string(kRounds);
  char* argv[] = {program.data(), name.data(), rounds.data(), nullptr};
  pid_t child = -1;
  return posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? child : -1;
}

class ExitOrderTest : public ProgramFolderTest {};

TEST_F(ExitOrderTest, EverySubsystemEndsCleanlyWhenTheProcessExitsWithItRunning) {
  // The subsystems' helpers run side by side; each says on its output how a child ended.
  std::vector<std::pair<const char*, pid_t>> helpers;
  for (const char* subsystem : kSubsystems) helpers.emplace_back(subsystem, StartRounds(subsystem));
  for (const auto& [subsystem, helper] : helpers) {
    ASSERT_GT(helper, 0) << subsystem;
    int status = 0;
    ASSERT_EQ(waitpid(helper, &status, 0), helper);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << subsystem << " did not end cleanly in every one of " << kRounds << " processes";
  }
}

}  // namespace
}  // namespace orva::test
