/*
 * Checks how command lines are split and joined, and how child processes are started, watched,
 * ended and reaped. Most process tests start a recorder program or a shell through Start, then
 * call Finish, which waits, reads the exit code and closes both handles. What the recorder saw
 * (arguments, folder, process id) is read back with RecordsOf, once the child has finished. The
 * environment and the current folder are shared by the whole test process, so tests that change
 * them for a child put them back afterwards.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/command_line.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/handle_table.h"
#include "platform/win/local_memory.h"
#include "platform/win/process.h"
#include "platform/win/toolhelp.h"
#include "platform/win/utf8.h"
#include "platform/win/wait.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// A command line as written, with the arguments it must split into, the program name first.
struct SplitCase {
  const wchar_t* line;
  std::vector<std::wstring> arguments;
};

class CommandLineSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplitTest, FollowsTheWindowsRules) {
  int count = 0;
  wchar_t** argv = CommandLineToArgv(GetParam().line, &count);
  ASSERT_NE(argv, nullptr);
  // The strings are copied out before LocalFree, since argv and the text it points to are gone
  // after it.
  std::vector<std::wstring> got(argv, argv + count);
  EXPECT_EQ(argv[count], nullptr);
  LocalFree(argv);
  EXPECT_EQ(got, GetParam().arguments);
}

// Backslashes count only before a quote. In the third line, a is followed by three backslashes and
// a quote, giving one backslash and a literal quote; the two after c give one backslash and let
// the quote close the argument; the one in d\e stays as it is. In the fourth, a doubled quote
// inside quotes is a literal quote, and blanks and tabs in a row separate only once. In the last,
// the backslash that ends the program name is plain text.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineSplitTest,
    ::testing::Values(
        SplitCase{L"\"C:\\Program Files\\update.exe\" cover \"C:\\Users\\t\\lesson.pptx\" \"\"",
                  {L"C:\\Program Files\\update.exe", L"cover", L"C:\\Users\\t\\lesson.pptx", L""}},
        SplitCase{L" cover \"a b\"", {L"", L"cover", L"a b"}},
        SplitCase{L"prog a\\\\\\\"b \"c\\\\\" d\\e", {L"prog", L"a\\\"b", L"c\\", L"d\\e"}},
        SplitCase{L"prog \"say \"\"hi\"\"\"  x\ty", {L"prog", L"say \"hi\"", L"x", L"y"}},
        SplitCase{L"C:\\dir\\prog.exe\\ tail", {L"C:\\dir\\prog.exe\\", L"tail"}}));

class ProcessTest : public ProgramFolderTest {
 protected:
  // Path of the recorder in the test's run folder, with forward slashes and no extension; tests
  // vary its spelling from here.
  std::wstring Collector() const { return win::FromUtf8((RunFolder() / "bin" / "Faultbin").string()); }

  // Starts a program; returns the process information or fails the test.
  PROCESS_INFORMATION Start(const wchar_t* application, std::wstring line, const wchar_t* folder = nullptr) {
    // The line is taken by value because CreateProcess wants a buffer it may write to. A failed
    // start is reported but does not stop the test, as a function that returns a value cannot use
    // ASSERT.
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = 0;
    PROCESS_INFORMATION started;
    EXPECT_TRUE(CreateProcess(application, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder, &startup,
                              &started))
        << GetLastError();
    return started;
  }

  // Closes both handles, so call it once for each start and use neither handle afterwards. A child
  // that runs past ten seconds fails the wait.
  static DWORD Finish(const PROCESS_INFORMATION& started) {
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(started.hProcess, &code));
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return code;
  }
};

// The line a second copy forwards must split back into the arguments it was given.
TEST(OwnCommandLineTest, ArgumentsWrittenBackSplitIntoThemselves) {
  const std::vector<std::wstring> arguments{L"/home/t/my lesson.pptx", L"pavlet://open?a=\"b\"&c=d",
                                            L"C:\\end\\", L"", L"plain"};
  const std::wstring line = orva::win::JoinCommandLine(L"/opt/Orva show/Orvashow", arguments);
  std::vector<std::wstring> expected{L"/opt/Orva show/Orvashow"};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(orva::win::SplitCommandLine(line), expected);
  // The process's own command line must begin with the full path of its executable, whatever way
  // it was started.
  wchar_t self[4096] = {};
  GetModuleFileName(nullptr, self, 4096);
  EXPECT_EQ(orva::win::SplitCommandLine(GetCommandLine()).front(), self);
}

TEST_F(ProcessTest, ApplicationWithABlankLedCommandLineAndAWorkingFolder) {
  // The file on disk has no extension: the added .exe has to be dropped to find it, and argv[0]
  // below shows the path without it.
  std::wstring application = Collector() + L".exe";
  std::wstring home = win::FromUtf8(Home().string());
  // The blank at the start takes the place of the program name, so cover is argument 1 and the
  // application's path fills argument 0.
  auto started = Start(application.c_str(), L" cover \"C:\\Users\\t\\lesson.pptx\" \"C:\\Prog\\ZVCloud\"",
                       home.c_str());
  EXPECT_EQ(Finish(started), 0u);

  auto records = RecordsOf("Faultbin");
  ASSERT_EQ(records.size(), 1u);
  const Json::Value& argv = records[0]["argv"];
  ASSERT_EQ(argv.size(), 4u);
  EXPECT_EQ(argv[0].asString(), (RunFolder() / "bin" / "Faultbin").string());
  EXPECT_EQ(argv[1].asString(), "cover");
  EXPECT_EQ(argv[2].asString(), "C:\\Users\\t\\lesson.pptx");
  EXPECT_EQ(argv[3].asString(), "C:\\Prog\\ZVCloud");
  EXPECT_EQ(records[0]["cwd"].asString(), Home().string());
  EXPECT_EQ(records[0]["pid"].asUInt(), started.dwProcessId);
}

TEST_F(ProcessTest, CommandLineOnlyWithAWindowsPathAndQuotedArguments) {
  // With no application given, the program comes from the quoted first part of the line, here with
  // backslashes and an upper-case .EXE that must still lead to the same file.
  std::wstring windowsPath = Collector();
  std::replace(windowsPath.begin(), windowsPath.end(), L'/', L'\\');
  auto started = Start(nullptr, L"\"" + windowsPath + L".EXE\" 2017-35-97-3-Final.dmp \"用户 未登陆\" ");
  EXPECT_EQ(Finish(started), 0u);
  auto records = RecordsOf("Faultbin");
  ASSERT_EQ(records.size(), 1u);
  // Program, dump name and the quoted pair of words make three; the blank at the end of the line
  // adds no argument.
  ASSERT_EQ(records[0]["argv"].size(), 3u);
  EXPECT_EQ(records[0]["argv"][1].asString(), "2017-35-97-3-Final.dmp");
  EXPECT_EQ(records[0]["argv"][2].asString(), "用户 未登陆");
}

TEST_F(ProcessTest, ExitCodeStillActiveTerminateAndOpenById) {
  // No environment is passed to CreateProcess, so the child inherits this process's, and the
  // recorder ends with 7.
  setenv("ORVASHOW_RECORDER_EXIT", "7", 1);
  EXPECT_EQ(Finish(Start(Collector().c_str(), L"")), 7u);

  setenv("ORVASHOW_RECORDER_SLEEP_MS", "20000", 1);
  auto running = Start(Collector().c_str(), L"");
  // The running child already has its own copy of the environment, so clearing these now affects
  // only later children.
  unsetenv("ORVASHOW_RECORDER_SLEEP_MS");
  unsetenv("ORVASHOW_RECORDER_EXIT");
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(running.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(running.hThread, 20), WAIT_TIMEOUT);

  HANDLE opened = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, running.dwProcessId);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(GetProcessId(opened), running.dwProcessId);
  ASSERT_TRUE(TerminateProcess(opened, 3));
  // Termination need not be complete when TerminateProcess returns, so wait before asking for the
  // code.
  EXPECT_EQ(WaitForSingleObject(opened, 5000), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeProcess(opened, &code));
  EXPECT_EQ(code, 3u);
  EXPECT_FALSE(TerminateProcess(opened, 4)) << "it has already ended";
  EXPECT_EQ(Finish(running), 3u) << "every handle sees the code it ended with";
  CloseHandle(opened);
}

// Asked over and over while it ends, a child's code is the one it ended with,
// never 0 for a moment between two looks at it.
TEST_F(ProcessTest, AChildAskedWhileItEndsGivesTheCodeItEndedWith) {
  // The moment between ending and being reaped is short, so many runs are needed to hit it. The
  // loop asks without pausing, and Finish is not used because its wait would step over that
  // moment.
  for (int run = 0; run < 100; ++run) {
    auto started = Start(L"/bin/sh", L"sh -c \"exit 9\"");
    DWORD code = STILL_ACTIVE;
    while (GetExitCodeProcess(started.hProcess, &code) && code == STILL_ACTIVE) {
    }
    ASSERT_EQ(code, 9u) << "run " << run;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
}

TEST_F(ProcessTest, SnapshotFindsAProcessByItsExecutableName) {
  setenv("ORVASHOW_RECORDER_SLEEP_MS", "20000", 1);
  auto running = Start(Collector().c_str(), L"");
  unsetenv("ORVASHOW_RECORDER_SLEEP_MS");

  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 entry;
  EXPECT_FALSE(Process32First(snapshot, &entry)) << "dwSize must be set";
  entry.dwSize = sizeof(entry);
  bool found = false;
  // The walk goes on after the match, because the check for ERROR_NO_MORE_FILES below needs the
  // list to run out.
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == running.dwProcessId) {
      found = true;
      EXPECT_STREQ(entry.szExeFile, L"Faultbin");
      EXPECT_EQ(entry.th32ParentProcessID, static_cast<DWORD>(getpid()));
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  CloseHandle(snapshot);

  // A process still starting up cannot be read yet (callers retry, as on the
  // original system): give it a generous while.
  HANDLE modules = INVALID_HANDLE_VALUE;
  // Up to 500 tries with 10 ms between them, about five seconds in all.
  for (int attempt = 0; attempt < 500 && modules == INVALID_HANDLE_VALUE; ++attempt) {
    modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, running.dwProcessId);
    if (modules == INVALID_HANDLE_VALUE) {
      Sleep(10);
    }
  }
  ASSERT_NE(modules, INVALID_HANDLE_VALUE);
  MODULEENTRY32 module;
  module.dwSize = sizeof(module);
  ASSERT_TRUE(Module32First(modules, &module));
  EXPECT_EQ(win::ToUtf8(module.szExePath), (RunFolder() / "bin" / "Faultbin").string());
  EXPECT_TRUE(Module32Next(modules, &module)) << "the libraries follow the executable";
  CloseHandle(modules);

  // Cuts the recorder's 20 second sleep short; Finish would otherwise give up after ten.
  TerminateProcess(running.hProcess, 0);
  Finish(running);
}

// A bare name runs from the program's folder or PATH, never from the current
// folder, where a document's or a download's folder may hold a planted program.
TEST_F(ProcessTest, ABareNameIsSearchedInPathAndNeverInTheCurrentFolder) {
  const std::filesystem::path planted = Root() / "planted";
  const std::filesystem::path onPath = Root() / "on-path";
  std::filesystem::create_directories(planted);
  std::filesystem::create_directories(onPath);
  // The same program lies in both folders, so only the path it records as argv[0] can tell which
  // copy ran.
  CopyProgram(RunFolder() / "bin" / "Faultbin", planted / "orva-bare-tool");
  CopyProgram(RunFolder() / "bin" / "Faultbin", onPath / "orva-bare-tool");
  const std::filesystem::path before = std::filesystem::current_path();
  // Copied into a string, since the pointer from getenv may not survive the setenv below.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  std::filesystem::current_path(planted);
  struct Case {
    const wchar_t* application;
    std::wstring line;
  };
  // The bare name is tried both as the application and as the first word of the line; both must
  // search alike.
  const Case cases[] = {{L"orva-bare-tool", L"orva-bare-tool first"}, {nullptr, L"orva-bare-tool first"}};
  for (const Case& c : cases) {
    std::wstring line = c.line;
    STARTUPINFO startup;
    PROCESS_INFORMATION started;
    EXPECT_FALSE(CreateProcess(c.application, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &started));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  }
  EXPECT_TRUE(RecordsOf("orva-bare-tool").empty()) << "the program in the current folder never ran";

  setenv("PATH", (onPath.string() + ":" + path).c_str(), 1);
  // The current folder is still the planted one, so the copy on PATH has to win while the other is
  // within reach.
  for (const Case& c : cases) {
    EXPECT_EQ(Finish(Start(c.application, c.line)), 0u);
  }
  // Put back before the ASSERT below, which would leave the function early and hand the changed
  // PATH and folder to later tests.
  setenv("PATH", path.c_str(), 1);
  std::filesystem::current_path(before);
  auto records = RecordsOf("orva-bare-tool");
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    EXPECT_EQ(record["argv"][0].asString(), (onPath / "orva-bare-tool").string());
    EXPECT_EQ(record["argv"][1].asString(), "first");
  }
}

TEST_F(ProcessTest, StartFailuresSayWhy) {
  struct Case {
    const wchar_t* application;
    const wchar_t* line;
    const wchar_t* folder;
    DWORD error;
  };
  // Must outlive the table, which keeps only a pointer into it.
  std::wstring collector = Collector();
  // The second case has neither program nor folder and must report the missing program;
  // ERROR_DIRECTORY is for a program that exists with a folder that does not.
  const Case cases[] = {
      {L"bin\\no-such-program.exe", L"", nullptr, ERROR_FILE_NOT_FOUND},
      {L"bin\\no-such-program.exe", L"", L"/no/such/folder", ERROR_FILE_NOT_FOUND},
      {nullptr, L"no-such-program-anywhere", nullptr, ERROR_FILE_NOT_FOUND},
      {collector.c_str(), L"", L"/no/such/folder", ERROR_DIRECTORY},
      {nullptr, L"", nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    std::wstring line = c.line;
    STARTUPINFO startup;
    PROCESS_INFORMATION started;
    EXPECT_FALSE(CreateProcess(c.application, line.data(), nullptr, nullptr, FALSE, 0, nullptr, c.folder, &startup,
                               &started));
    EXPECT_EQ(GetLastError(), c.error) << win::ToUtf8(c.application ? c.application : c.line);
  }
  // Even the case with an existing program must fail before that program runs.
  EXPECT_TRUE(RecordsOf("Faultbin").empty());
}

// An ended child keeps its /proc entry as a zombie until its parent reaps it, so the entry
// vanishing means reaped and not merely ended. The steady clock keeps the bound right if the
// system time changes.
bool GoneWithin(pid_t pid, std::chrono::seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  const std::filesystem::path entry = "/proc/" + std::to_string(pid);
  while (std::filesystem::exists(entry)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// A child that ends while the program still keeps its handle (a player kept
// to be ended at the next page) leaves no zombie meanwhile, and the code it
// ended with is still there for whoever asks later.
TEST_F(ProcessTest, AChildThatEndsWhileItsHandleIsKeptIsReapedAndKeepsItsCode) {
  auto started = Start(L"/bin/sh", L"sh -c \"exit 5\"");
  const pid_t pid = static_cast<pid_t>(started.dwProcessId);
  // Checked before Finish, so that no wait or query made by the test can have done the reaping.
  EXPECT_TRUE(GoneWithin(pid, std::chrono::seconds(10))) << "left as a zombie while its handle is kept";
  EXPECT_EQ(Finish(started), 5u);
}

// A child whose handles are all closed while it runs is reaped once it ends,
// and the watcher that reaps it never holds up, nor outlives, this process's exit.
TEST_F(ProcessTest, AChildLetGoIsReapedOnceItEndsAndItsWatcherEndsWithTheProcess) {
  // With exec, sleep takes over the shell's process id, so the signal below hits the sleeper
  // itself and leaves no grandchild behind.
  auto started = Start(L"/bin/sh", L"sh -c \"exec sleep 30\"");
  const pid_t pid = static_cast<pid_t>(started.dwProcessId);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  // A result of 0 also shows that the child was still there after its handles were closed.
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  EXPECT_TRUE(GoneWithin(pid, std::chrono::seconds(10))) << "left as a zombie";

  // This style runs the test binary anew for the exit check instead of only forking, which is
  // unreliable when other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The inner process exits while its child still sleeps and nobody holds a handle to it; it must
  // end with 0, not hang or crash on a watcher still waiting.
  EXPECT_EXIT(
      {
        auto running = Start(L"/bin/sh", L"sh -c \"exec sleep 5\"");
        CloseHandle(running.hThread);
        CloseHandle(running.hProcess);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orva::test
