#include "core/process/process_lookup.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "core/process/command_line_builder.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/local_memory.h"
#include "platform/win/process.h"
#include "platform/win/thread_identity.h"
#include "platform/win/wait.h"
#include "tests/support/program_folder.h"

namespace {

TEST(ProcessNameTest, WholeNamesOrNamesWithoutExtensionMatchNeverParts) {
  const struct {
    const wchar_t* executable;
    const wchar_t* wanted;
    bool matches;
  } cases[] = {
      {L"POWERPNT", L"POWERPNT.EXE", true},    {L"powerpnt", L"PowerPnt.exe", true},
      {L"soffice.bin", L"SOFFICE", true},      {L"soffice.bin", L"soffice.BIN", true},
      {L"SOFFICE.EXE", L"SOFFICE", true},      {L"soffice.bin", L"soffice.exe", true},
      {L"mysoffice.bin", L"SOFFICE", false},   {L"Glintor", L"Glintor.exe", true},
      {L"GlintorHelper", L"Glintor", false},   {L"update", L"", false},
      {L"soffice", L"SOFFICE.BIN", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProcessNameMatches(c.executable, c.wanted), c.matches) << c.executable << " / " << c.wanted;
  }
}

TEST(CommandLineBuilderTest, QuotedArgumentsSplitBackUnchanged) {
  const std::vector<std::wstring> arguments = {
      L"plain", L"two words", L"", L"quote\"inside", L"C:\\path with\\", L"a\\\\b", L"trail\\\\\"", L"tab\there",
      L"host; rm -rf /"};
  const std::wstring line = BuildCommandLine(arguments);
  int count = 0;
  wchar_t** split = CommandLineToArgv(line.c_str(), &count);
  ASSERT_NE(split, nullptr);
  ASSERT_EQ(count, static_cast<int>(arguments.size())) << line;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(split[i], arguments[i]) << line;
  }
  LocalFree(split);
  EXPECT_EQ(QuoteCommandLineArgument(L"plain"), L"plain");
}

class ProcessLookupTest : public orva::test::ProgramFolderTest {
 protected:
  // A real program under a name of the test's own.
  std::wstring ProgramNamed(const std::string& name) {
    std::filesystem::path copy = Root() / "bin" / name;
    std::filesystem::create_directories(copy.parent_path());
    orva::test::CopyProgram("/bin/sleep", copy);
    return FromFsPath(copy);
  }
  DWORD Start(const std::wstring& program) {
    unsigned id = 0;
    HANDLE handle = nullptr;
    EXPECT_TRUE(StartProgram(program, {L"30"}, &id, &handle));
    m_children.push_back(handle);
    return id;
  }
  // Ended children stay in the process table until their parent reaps them;
  // this reaps what has ended and counts again, until the count is expected.
  int CountAfterReaping(const std::wstring& name, int expected) {
    int count = -1;
    for (int round = 0; round < 500 && count != expected; ++round) {
      for (HANDLE child : m_children) {
        WaitForSingleObject(child, 0);
      }
      count = CountProcessesByName(name);
      if (count != expected) usleep(10000);
    }
    return count;
  }
  void TearDown() override {
    for (HANDLE child : m_children) {
      TerminateProcess(child, 0);
      WaitForSingleObject(child, 5000);
      CloseHandle(child);
    }
    ProgramFolderTest::TearDown();
  }
  std::vector<HANDLE> m_children;
};

TEST_F(ProcessLookupTest, CountsFindsAndEndsRealChildrenByName) {
  // The names carry the test's process id so that parallel tests never meet.
  const std::string tag = "orvasleep" + std::to_string(getpid());
  const std::wstring sleeper = ProgramNamed(tag);
  Start(sleeper);
  Start(sleeper);
  Start(ProgramNamed(tag + ".bin"));
  const DWORD other = Start(ProgramNamed(tag + "x"));
  const std::wstring name = Utf8ToWide(tag);

  EXPECT_EQ(CountProcessesByName(name), 3);
  EXPECT_EQ(CountProcessesByName(name + L".EXE"), 3);
  EXPECT_EQ(CountProcessesByName(name + L".bin"), 1);
  DWORD found = 0;
  ASSERT_TRUE(GetProcessIdByName(name + L"x", found));
  EXPECT_EQ(found, other);
  std::wstring image;
  ASSERT_TRUE(GetProcessImagePath(name + L"x", image));
  EXPECT_EQ(std::filesystem::path(ToFsPath(image)).filename(), tag + "x");

  EXPECT_EQ(KillProcessByName(name, false), 1);
  EXPECT_EQ(CountAfterReaping(name, 2), 2);
  EXPECT_EQ(KillProcessByName(name, true), 2);
  EXPECT_EQ(CountAfterReaping(name, 0), 0);
  EXPECT_FALSE(IsProcessRunning(name));
  EXPECT_TRUE(IsProcessRunning(name + L"x")) << "a longer name is another program";
  EXPECT_EQ(KillProcessByName(name, true), 0) << "nothing left to end";
}

TEST_F(ProcessLookupTest, OnlyAChildOfThisProcessIsEndedByItsNumber) {
  const DWORD child = Start(ProgramNamed("orvachild" + std::to_string(getpid())));
  EXPECT_FALSE(KillChildProcess(GetCurrentProcessId())) << "never itself";
  EXPECT_FALSE(KillChildProcess(static_cast<DWORD>(getppid()))) << "the parent is no child";
  EXPECT_TRUE(KillChildProcess(child));
  EXPECT_EQ(CountAfterReaping(Utf8ToWide("orvachild" + std::to_string(getpid())), 0), 0);
  EXPECT_FALSE(KillChildProcess(child)) << "an ended child is gone";
}

TEST_F(ProcessLookupTest, EndingChildrenByNameSparesANamesakeThisProcessDidNotStart) {
  const std::string tag = "orvahelper" + std::to_string(getpid());
  const std::wstring helper = ProgramNamed(tag);
  Start(helper);
  // The same program started by another process (here a shell this test started) is no child of ours.
  unsigned shellId = 0;
  HANDLE shell = nullptr;
  ASSERT_TRUE(StartProgram(L"/bin/sh", {L"-c", helper + L" 30 & wait"}, &shellId, &shell));
  m_children.push_back(shell);
  const std::wstring name = Utf8ToWide(tag);
  ASSERT_EQ(CountAfterReaping(name, 2), 2);

  EXPECT_EQ(KillChildProcessesByName(name), 1);
  EXPECT_EQ(CountAfterReaping(name, 1), 1) << "the shell's copy runs on";
  EXPECT_EQ(KillChildProcessesByName(name), 0);
  EXPECT_EQ(KillProcessByName(name, true), 1);
}

// The same program in another login (another runtime folder: another teacher's desktop, another test's world)
// is none of this one's business to end.
TEST_F(ProcessLookupTest, EndingByNameSparesANamesakeOfAnotherLogin) {
  const std::string tag = "orvalogin" + std::to_string(getpid());
  const std::wstring program = ProgramNamed(tag);
  Start(program);
  unsigned id = 0;
  HANDLE other = nullptr;
  const std::wstring elsewhere = FromFsPath(Root() / "another-login");
  ASSERT_TRUE(StartProgram(L"/bin/sh", {L"-c", L"ORVASHOW_RUNTIME_DIR=" + elsewhere + L" exec " + program + L" 30"},
                           &id, &other));
  m_children.push_back(other);
  const std::wstring name = Utf8ToWide(tag);
  ASSERT_EQ(CountAfterReaping(name, 2), 2);
  int ours = 0;
  for (int round = 0; round < 500 && (ours = CountProcessesOfThisLogin(name)) != 1; ++round) usleep(10000);
  ASSERT_EQ(ours, 1) << "the own copy's environment in place";

  EXPECT_EQ(KillProcessByName(name, true), 1);
  EXPECT_EQ(CountAfterReaping(name, 1), 1) << "the other login's copy runs on";
  EXPECT_EQ(KillProcessByName(name, true), 0);
}

// A copy's own child between its fork and its exec still carries the copy's name: here a shell under the
// copy's name, started by that copy, stands for it. The copy limit counts copies, not their children.
TEST_F(ProcessLookupTest, CopiesOfThisLoginAreCountedWithoutTheirNamesakeChildren) {
  const std::string tag = "orvacopy" + std::to_string(getpid());
  std::filesystem::path copy = Root() / "bin" / tag;
  std::filesystem::create_directories(copy.parent_path());
  orva::test::CopyProgram("/bin/sh", copy);
  const std::wstring program = FromFsPath(copy);
  // The trailing ":" keeps each shell from becoming the program it starts.
  const std::wstring inner = program + L" -c 'sleep 30; :'";
  for (int copies = 0; copies < 2; ++copies) {
    unsigned id = 0;
    HANDLE handle = nullptr;
    ASSERT_TRUE(StartProgram(program, {L"-c", inner + L"; :"}, &id, &handle));
    m_children.push_back(handle);
  }
  const std::wstring name = Utf8ToWide(tag);
  ASSERT_EQ(CountAfterReaping(name, 4), 4) << "two copies, each with its namesake child";
  EXPECT_EQ(CountProcessesOfThisLogin(name), 2);
  EXPECT_EQ(KillProcessByName(name, true), 4);
}

// Run in a child under a name of its own (other tests of this program run in
// parallel under the shared name): a copy of sleep carries the same name.
TEST_F(ProcessLookupTest, DISABLED_EndsItsNamesakeButNeverItself) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  Start(ProgramNamed(self));
  EXPECT_EQ(CountProcessesByName(Utf8ToWide(self)), 2);
  EXPECT_EQ(KillProcessByNameExceptBrowser(Utf8ToWide(self), true), 1);
  EXPECT_EQ(CountAfterReaping(Utf8ToWide(self), 1), 1);
  EXPECT_EQ(KillProcessByName(Utf8ToWide(self), true), 0);
}

TEST_F(ProcessLookupTest, NeverEndsTheCallingProcess) {
  const std::filesystem::path copy = Root() / ("orvaself" + std::to_string(getpid()));
  orva::test::CopyProgram("/proc/self/exe", copy);
  orva::test::ChildResult result = orva::test::RunChild(
      copy, {"--gtest_also_run_disabled_tests", "--gtest_filter=ProcessLookupTest.DISABLED_EndsItsNamesakeButNeverItself"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

TEST_F(ProcessLookupTest, StillImageBesideAnAnimatedOneIsReturnedWithoutStartingAnything) {
  const std::wstring gif = FromFsPath(Root() / "b.gif");
  std::ofstream(Root() / "b.jpg") << "jpeg";
  EXPECT_EQ(EnsureAnimatedImageThumbnail(gif), FromFsPath(Root() / "b.jpg"));
  EXPECT_EQ(EnsureAnimatedImageThumbnail(FromFsPath(Root() / "c.gif")), L"") << "no player in this program folder";
}

}  // namespace

namespace {

// A sleeping child with the given login and program runtime folders (null:
// none) and, for a user other than the caller's, another real user id; ended
// when the object goes.
class CSleeper {
 public:
  CSleeper(const char* runtimeFolder, const char* programFolder, bool otherUser) {
    m_pid = fork();
    if (m_pid != 0) return;
    for (auto [name, value] :
         {std::pair{"XDG_RUNTIME_DIR", runtimeFolder}, std::pair{"ORVASHOW_RUNTIME_DIR", programFolder}}) {
      value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    if (otherUser && setresuid(65534, 65534, 65534) != 0) _exit(2);
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(3);
  }
  ~CSleeper() {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  DWORD Pid() const { return static_cast<DWORD>(m_pid); }

 private:
  pid_t m_pid = -1;
};

// The child has replaced itself by the sleeper once its name is "sleep" and its
// new environment is in place: the exec renames the process before it lays out
// the environment, and in between /proc shows none.
void WaitForExec(DWORD pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/";
  for (int i = 0; i < 3000; ++i) {
    std::ifstream comm(folder + "comm");
    std::string name;
    std::ifstream environment(folder + "environ");
    if (std::getline(comm, name) && name == "sleep" && environment.peek() != std::ifstream::traits_type::eof()) return;
    usleep(10000);
  }
}

TEST(ProcessOfThisLoginTest, OnlyTheSameUserWithTheSameRuntimeFolderCounts) {
  const char* own = std::getenv("XDG_RUNTIME_DIR");
  const std::string ownFolder = own != nullptr ? own : "";
  const char* ownLogin = ownFolder.empty() ? nullptr : ownFolder.c_str();
  {
    // A copy started with this process's environment as it is now (its own /proc record keeps the one it started with).
    CSleeper copy(ownLogin, std::getenv("ORVASHOW_RUNTIME_DIR"), false);
    WaitForExec(copy.Pid());
    EXPECT_TRUE(IsProcessOfThisLogin(copy.Pid())) << "a copy started from here";
  }
  EXPECT_FALSE(IsProcessOfThisLogin(0x7ffffff0)) << "a process that is gone";
  if (getuid() != 0) GTEST_SKIP() << "another user's process needs root to start";
  const char* inherited = std::getenv("ORVASHOW_RUNTIME_DIR");
  const std::string before = inherited != nullptr ? inherited : "";
  // From here the test runs in a world with a program runtime folder of its own, as the road's program does.
  setenv("ORVASHOW_RUNTIME_DIR", "/tmp/orva-runtime-of-this-world", 1);
  const struct {
    const char* name;
    const char* runtimeFolder;
    const char* programFolder;
    bool otherUser;
    bool ofThisLogin;
  } cases[] = {
      {"this login", ownLogin, "/tmp/orva-runtime-of-this-world", false, true},
      {"this world under another login's variable", "/run/user/another-login", "/tmp/orva-runtime-of-this-world", false,
       true},
      {"another world of the same login", ownLogin, "/tmp/orva-runtime-of-another-world", false, false},
      {"the login's own folder, not this world's", ownLogin, nullptr, false, false},
      {"another user", ownLogin, "/tmp/orva-runtime-of-this-world", true, false},
  };
  for (const auto& c : cases) {
    CSleeper sleeper(c.runtimeFolder, c.programFolder, c.otherUser);
    WaitForExec(sleeper.Pid());
    EXPECT_EQ(IsProcessOfThisLogin(sleeper.Pid()), c.ofThisLogin) << c.name;
  }
  unsetenv("ORVASHOW_RUNTIME_DIR");
  CSleeper sleeper(ownLogin, nullptr, false);
  WaitForExec(sleeper.Pid());
  EXPECT_TRUE(IsProcessOfThisLogin(sleeper.Pid())) << "without a program folder the login's folder decides";
  CSleeper another("/run/user/another-login", nullptr, false);
  WaitForExec(another.Pid());
  EXPECT_FALSE(IsProcessOfThisLogin(another.Pid())) << "another login";
  if (!before.empty()) setenv("ORVASHOW_RUNTIME_DIR", before.c_str(), 1);
}

}  // namespace
