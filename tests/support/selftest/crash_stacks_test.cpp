// A test that crashes: this program runs one of its own crashing tests in a
// child and reads what the run would see; a death test's child, meant to die,
// prints no stacks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace orva::test {
namespace {

[[gnu::noinline]] void CrashInANamedCall() { std::raise(SIGSEGV); }

// Run only by the test below, each in a child of its own.
TEST(CrashStacksTest, DISABLED_Crashes) { CrashInANamedCall(); }
TEST(CrashStacksTest, DISABLED_DiesAsItsDeathTestExpects) { EXPECT_DEATH(CrashInANamedCall(), ""); }

struct SRun {
  int status = 0;
  std::string output;
};

SRun RunOwnTest(const std::string& name) {
  const std::string command = "/proc/" + std::to_string(getpid()) +
                              "/exe --gtest_also_run_disabled_tests --gtest_filter=CrashStacksTest." + name + " 2>&1";
  SRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.output.append(chunk, got);
  run.status = pclose(pipe);
  return run;
}

TEST(CrashStacksTest, ACrashedTestPrintsItsStacksAndStillEndsAsCrashed) {
  const SRun run = RunOwnTest("DISABLED_Crashes");
  // The shell reports a command a signal ended as 128 and the signal, when it does not hand over to it.
  const bool crashed = (WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGSEGV) ||
                       (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 128 + SIGSEGV);
  EXPECT_TRUE(crashed) << run.output;
  EXPECT_NE(run.output.find("the test crashed (signal SEGV)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("CrashInANamedCall"), std::string::npos) << "no stack names the crashing call:\n"
                                                                      << run.output;
}

TEST(CrashStacksTest, ADeathTestsChildDiesWithoutStacks) {
  const SRun run = RunOwnTest("DISABLED_DiesAsItsDeathTestExpects");
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
  EXPECT_EQ(run.output.find("the test crashed"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace orva::test
