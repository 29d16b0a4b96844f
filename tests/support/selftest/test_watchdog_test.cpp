// A test that runs past its program's bound: this program runs one of its own
// hanging tests in a child, with a bound of one second, and reads what the run
// would see.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

extern char** environ;

namespace orva::test {
namespace {

void WaitForeverOnAChild() {
  pid_t sleeper = 0;
  const char* argv[] = {"sleep", "600", nullptr};
  ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  std::mutex lock;
  std::condition_variable never;
  std::unique_lock hold(lock);
  never.wait(hold, [] { return false; });
}

// Run only by the test below, in a child of its own.
TEST(TestWatchdogTest, DISABLED_Hangs) { WaitForeverOnAChild(); }

TEST(TestWatchdogTest, ATestPastItsBoundFailsWithItsStacksAndEndsWhatItStarted) {
  const std::string command = "ORVA_TEST_BOUND_SECONDS=1 /proc/" + std::to_string(getpid()) +
                              "/exe --gtest_also_run_disabled_tests --gtest_filter=TestWatchdogTest.DISABLED_Hangs 2>&1";
  FILE* run = popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string output;
  char chunk[4096];
  // The end of the output comes only once the sleeping child, which shares it, has ended too.
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, run)) > 0;) {
    output.append(chunk, got);
  }
  const int status = pclose(run);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("[  FAILED  ] TestWatchdogTest.DISABLED_Hangs ran past its bound of 1 s"), std::string::npos)
      << output;
  EXPECT_NE(output.find("WaitForeverOnAChild"), std::string::npos) << "no stack names the waiting call:\n" << output;
  // The child's own stacks too: a hang may lie in the program a test drives.
  EXPECT_NE(output.find("(sleep), which the test started:"), std::string::npos) << output;
  EXPECT_NE(output.find(", which the test left running"), std::string::npos) << output;
}

}  // namespace
}  // namespace orva::test
