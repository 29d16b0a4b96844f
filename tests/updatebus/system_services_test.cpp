// Process mutex across processes, the file-system service and the adapter rules.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/program_folder.h"
#include "updatebus/sys/file_system.h"
#include "updatebus/sys/process_mutex.h"
#include "updatebus/sys/system_info.h"

using namespace tandrel;
namespace fs = std::filesystem;

namespace {

class SystemServices : public orva::test::ProgramFolderTest {};

TEST_F(SystemServices, ProcessMutexIsSharedAcrossProcessesAndTimesOut) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    ProcessMutex held("tandrel-test", false, 100);
    const bool locked = held.Lock();
    char byte = locked ? '1' : '0';
    (void)!write(ready[1], &byte, 1);
    usleep(500 * 1000);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, '1');
  ProcessMutex waiting("tandrel-test", false, 100);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(waiting.Lock());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(waiting.Lock()) << "a holder that ended releases it";
  waiting.Unlock();
}

// The lock file is the user's alone, in the user's private runtime folder, and
// a link planted under its name is never followed.
TEST_F(SystemServices, ProcessMutexLockFileIsPrivateAndNeverALink) {
  {
    ProcessMutex mutex("Global\\tandrel-private", false, 100);
    EXPECT_TRUE(mutex.Lock());
    struct stat info {};
    ASSERT_EQ(::lstat((Root() / "runtime" / "tandrel-mutex-Global_tandrel-private.lock").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  const fs::path victim = Root() / "home" / "victim";
  fs::create_symlink(victim, Root() / "runtime" / "tandrel-mutex-planted.lock");
  ProcessMutex planted("planted", false, 100);
  EXPECT_FALSE(planted.Lock());
  EXPECT_FALSE(fs::exists(victim)) << "the link was followed";
}

TEST_F(SystemServices, CreateDirectoriesAndMove) {
  IFileSystem* files = FileSystemImpl::GetInstance();
  const std::string root = Root().string();
  EXPECT_TRUE(files->CreateDirectories(root + "\\a\\b\\c"));
  EXPECT_TRUE(fs::is_directory(Root() / "a/b/c"));
  EXPECT_EQ(files->FileName("C:/logs\\x.log"), "x.log");
  EXPECT_EQ(files->FileName("/"), "");

  std::ofstream(Root() / "from") << "new";
  std::ofstream(Root() / "to") << "old";
  EXPECT_TRUE(files->Move(root + "/from", root + "/to"));
  EXPECT_FALSE(fs::exists(Root() / "from"));

  std::ofstream(Root() / "from") << "newer";
  const int holder = ::open((Root() / "to").c_str(), O_WRONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  EXPECT_FALSE(files->Move(root + "/from", root + "/to")) << "a target held by a writer stays";
  EXPECT_TRUE(fs::exists(Root() / "from"));
  ::close(holder);
  EXPECT_TRUE(files->Move(root + "/from", root + "/deep/er/to"));
  EXPECT_TRUE(fs::exists(Root() / "deep/er/to"));
}

TEST(Adapters, FilterRules) {
  const auto only = FilterAdapters({{"169.254.10.20", {1, 2, 3, 4, 5, 6}, false}, {"0.0.0.0", {}, false}}, true);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_TRUE(only[0].loopback);
  EXPECT_EQ(only[0].hardwareAddress, "000000000000");

  const auto lan = FilterAdapters({{"192.168.1.5", {0xAA, 0xBB, 0xCC, 1, 2, 3}, true}, {"8.8.4.4", {}, false},
                                   {"172.20.0.1", {}, false}, {"172.32.0.1", {}, false}},
                                  true);
  ASSERT_EQ(lan.size(), 5u);
  EXPECT_EQ(lan[1].address, "192.168.1.5");
  EXPECT_TRUE(lan[1].localNetwork);
  EXPECT_TRUE(lan[1].wireless);
  EXPECT_EQ(lan[1].hardwareAddress, "aabbcc010203");
  EXPECT_FALSE(lan[2].localNetwork);
  EXPECT_TRUE(lan[3].localNetwork);
  EXPECT_FALSE(lan[4].localNetwork);

  EXPECT_EQ(FilterAdapters({}, false).size(), 1u);
  EXPECT_FALSE(SystemInfoImpl::GetInstance()->GetAdapters().empty());
}

}  // namespace
