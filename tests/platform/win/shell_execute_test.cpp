// Addresses and documents go to the desktop opener as one argument; programs
// start with their parameters split as the Windows rules split them, never
// through a shell. The opener and the programs here are the recording stand-in.
#include "platform/win/shell_execute.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Each test has its own recorder installed as the opener, so nothing reaches the real desktop.
class ShellExecuteTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    // The base comes first because Install needs the test's folder.
    ProgramFolderTest::SetUp();
    opener = Install("xdg-open");
    orva::win::SetDesktopOpener(opener.wstring());
  }
  void TearDown() override {
    // The opener setting outlives the fixture, so it is reset before the folder holding the
    // recorder goes.
    orva::win::SetDesktopOpener(L"");
    ProgramFolderTest::TearDown();
  }
  // The recording stand-in under a name of its own, in the test's folder.
  fs::path Install(const std::string& name) {
    fs::create_directories(Root() / "programs");
    const fs::path installed = Root() / "programs" / name;
    CopyProgram(ToolsFolder() / "orva_recorder", installed);
    return installed;
  }
  // The arguments of the named program's only start, after its own name.
  std::vector<std::string> ArgumentsOf(const std::string& program) {
    std::vector<Json::Value> records;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The started program runs on its own and may write its record after ShellExecuteW has
    // returned, so this polls every 5 ms for up to 30 seconds.
    while ((records = RecordsOf(program)).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(records.size(), 1u) << program;
    std::vector<std::string> arguments;
    // The expectation above does not stop the test, so an empty list must not reach records[0].
    if (records.empty()) return arguments;
    for (Json::ArrayIndex i = 1; i < records[0]["argv"].size(); ++i) arguments.push_back(records[0]["argv"][i].asString());
    // Kept for tests that check the working directory; it is meaningful only after a call that
    // found a record.
    lastFolder = records[0]["cwd"].asString();
    return arguments;
  }
  static intptr_t Open(const std::wstring& file, const wchar_t* parameters = nullptr, const wchar_t* verb = L"open",
                       const wchar_t* directory = nullptr) {
    // The returned handle is really a number: above 32 means success, and anything else is an
    // error code.
    return reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, verb, file.c_str(), parameters, directory, SW_SHOWNORMAL));
  }

  fs::path opener;
  std::string lastFolder;
};

TEST_F(ShellExecuteTest, AddressesDocumentsAndFoldersGoToTheOpenerAsOneArgument) {
  std::ofstream(Root() / "lesson plan.pdf") << "%PDF";
  const struct {
    const char* what;
    std::wstring file;
    std::string argument;
  } cases[] = {
      {"address", L"https://example.org/a b?q=\"x\";y", "https://example.org/a b?q=\"x\";y"},
      {"document", (Root() / "lesson plan.pdf").wstring(), (Root() / "lesson plan.pdf").string()},
      {"folder", Root().wstring(), Root().string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the next case would find the previous record at once, and then two records
    // instead of one.
    fs::remove(RecorderFolder() / "xdg-open.jsonl");
    // The parameters are passed to show that they are dropped: the opener must receive the address
    // or path alone.
    EXPECT_GT(Open(c.file, L"ignored parameters"), 32);
    EXPECT_EQ(ArgumentsOf("xdg-open"), (std::vector<std::string>{c.argument}));
  }
}

TEST_F(ShellExecuteTest, ProgramsGetTheirParametersAsArgumentsAndNoShellSeesThem) {
  const fs::path tool = Install("tool");
  // Spaces separate, and quotes group and disappear, so "two three" is one argument. The shell
  // syntax has no meaning here: "$(touch pwned);" simply splits at its space into "$(touch" and
  // "pwned);".
  const std::wstring parameters = L"one \"two three\" $(touch pwned); `touch pwned2`";
  const std::wstring folder = Root().wstring();
  EXPECT_GT(Open(tool.wstring(), parameters.c_str(), nullptr, folder.c_str()), 32);
  EXPECT_EQ(ArgumentsOf("tool"),
            (std::vector<std::string>{"one", "two three", "$(touch", "pwned);", "`touch", "pwned2`"}));
  EXPECT_EQ(fs::path(lastFolder), Root()) << "it runs in the directory given";
  // The program ran in Root(), so a shell running the touch command would have left its file here.
  EXPECT_FALSE(fs::exists(Root() / "pwned"));
  EXPECT_TRUE(RecordsOf("xdg-open").empty()) << "a program is started, not opened";
}

TEST_F(ShellExecuteTest, WhatCannotBeStartedIsReportedAtOrBelow32) {
  EXPECT_EQ(Open((Root() / "missing.pptx").wstring()), SE_ERR_FNF);
  EXPECT_EQ(Open(L"no-such-program-anywhere"), SE_ERR_FNF);
  EXPECT_EQ(Open(Root().wstring(), nullptr, L"print"), SE_ERR_NOASSOC);
  EXPECT_EQ(Open(L""), SE_ERR_FNF);
  orva::win::SetDesktopOpener((Root() / "no opener").wstring());
  // Only failure is required, not a particular code, when the opener itself does not exist.
  EXPECT_LE(Open(L"https://example.org"), 32);
  // None of the failed attempts above may have fallen back to the recorder.
  EXPECT_TRUE(RecordsOf("xdg-open").empty());
  orva::win::SetDesktopOpener(L"");
  EXPECT_EQ(orva::win::GetDesktopOpener(), L"xdg-open") << "the default again";
}

}  // namespace
}  // namespace orva::test
