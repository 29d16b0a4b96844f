// Ending the host at shutdown touches only a host this program started: a
// same-named process the teacher runs beside it stays.
#include "app/frame/own_host_process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/program_folder.h"

extern char** environ;

namespace orva::test {
namespace {

class OwnHostProcessTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    host = Root() / "POWERPNT";
    CopyProgram("/bin/sleep", host);
  }
  void TearDown() override {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    if (teachers > 0) kill(teachers, SIGKILL);
    ProgramFolderTest::TearDown();
  }
  pid_t SpawnChild() {
    const std::string path = host.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("60"), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    return pid;
  }
  // A host started outside this program: its shell ends at once, so it belongs to no process of ours.
  pid_t SpawnTeachersOwn() {
    const std::filesystem::path pidFile = Root() / "teachers.pid";
    const std::string script = "'" + host.string() + "' 60 >/dev/null 2>&1 & echo $! > '" + pidFile.string() + "'";
    char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str()), nullptr};
    pid_t shell = 0;
    EXPECT_EQ(posix_spawn(&shell, "/bin/sh", nullptr, nullptr, argv, environ), 0);
    waitpid(shell, nullptr, 0);
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    return pid;
  }
  static bool Alive(pid_t pid) {
    if (kill(pid, 0) != 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    return text.find(") Z") == std::string::npos;
  }

  std::filesystem::path host;
  pid_t child = 0;
  pid_t teachers = 0;
};

TEST_F(OwnHostProcessTest, OnlyAHostStartedByThisProgramIsEnded) {
  teachers = SpawnTeachersOwn();
  ASSERT_GT(teachers, 0);
  EXPECT_FALSE(KillOwnHostProcessWithRetries(L"POWERPNT.EXE", 3, 50)) << "the teacher's own host is not ours";
  EXPECT_TRUE(Alive(teachers));

  child = SpawnChild();
  ASSERT_GT(child, 0);
  EXPECT_TRUE(KillOwnHostProcess(L"POWERPNT.EXE"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  child = 0;
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(Alive(teachers));
}

TEST_F(OwnHostProcessTest, EveryProcessOfThatNameThisProgramStartedEndsAndNoOther) {
  teachers = SpawnTeachersOwn();
  ASSERT_GT(teachers, 0);
  const pid_t first = SpawnChild();
  const pid_t second = SpawnChild();
  EXPECT_EQ(KillOwnProcesses(L"POWERPNT.EXE", true), 2);
  for (pid_t ours : {first, second}) {
    int status = 0;
    ASSERT_EQ(waitpid(ours, &status, 0), ours);
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  EXPECT_TRUE(Alive(teachers));
  EXPECT_EQ(KillOwnProcesses(L"POWERPNT.EXE", true), 0);
}

}  // namespace
}  // namespace orva::test
