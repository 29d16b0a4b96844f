// Gives each test a world of its own: a fresh program folder (ORVASHOW_HOME), a
// runtime folder for windows and named objects, a registry, a data-protection
// key (ORVASHOW_USER_KEY), the desktop's data, configuration and desktop
// folders (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_DESKTOP_DIR), a temporary
// folder (TMPDIR), a folder where stand-in sibling programs record what they
// were asked, and the in-memory presentation host stored as the host
// (Config.ini config/PPTMode=0). Children started by the test inherit the
// same environment, so they meet the test in the same world.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

namespace orva::test {

// Makes such a world in a fresh temporary folder, sets this process's
// environment to it and returns the folder.
std::filesystem::path EnterFreshWorld();

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& Root() const { return m_root; }
  std::filesystem::path Home() const { return m_root / "home"; }
  std::filesystem::path RecorderFolder() const { return m_root / "records"; }

  // Everything the program's log files under the program folder hold, as
  // written so far (a process that buffers its log flushes it first).
  std::string LogText() const;

  // Every start of the named stand-in, oldest first.
  std::vector<Json::Value> RecordsOf(const std::string& program) const;

 private:
  std::filesystem::path m_root;
};

// A folder of the running test's own under the temporary folder, named
// "<prefix>-<process id>-<test name>"; a parametrised test's name holds a slash,
// which becomes a dash, so removing the folder leaves nothing behind.
std::filesystem::path OwnTestFolder(const std::string& prefix);

// The build's runnable program folder (build/run), where stand-ins are installed.
std::filesystem::path RunFolder();

// The folder test executables and the test helper programs are built into.
std::filesystem::path ToolsFolder();

// The run folder's parts linked under a world's program folder, but for the
// folders of `own` (those the program writes into), which stay the world's.
// The local question application keeps what it copies beside its program,
// which it finds from its own file: the world gets a copy of that program
// with the application's parts linked beside it, so that the questions it
// copies stay in the world and two worlds at once never share them.
void LinkRunFolder(const std::filesystem::path& home, const std::set<std::filesystem::path>& own);

struct ChildResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Copies a program to run under another name. Its descriptors are closed at
// exec, so a child another thread starts meanwhile cannot keep the copy open for
// writing, which would make every start of it fail as a busy text file.
void CopyProgram(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies the run folder's Orvashow executable to run under another name,
// with a link to its program library beside it, where the executable looks.
void CopyOrvashow(const std::filesystem::path& to);

class CChildProcess;
// Two processes that pass for copies of a program by its executable name (each
// a sleep copied under that name into a folder of its own under `root`),
// running under that name once this returns; they end with their objects.
std::vector<std::unique_ptr<CChildProcess>> StartTwoNamesakes(const std::filesystem::path& root,
                                                              const std::string& name);

// Runs a program to completion with the test's environment and returns what it
// printed. Arguments are passed as they are, never through a shell.
ChildResult RunChild(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace orva::test
