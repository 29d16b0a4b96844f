// Package identity through the packaging tool, run as a real child process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "tests/support/program_folder.h"
#include "updatebus/tools/common_tool.h"

using namespace assistantOrvane;

namespace {

TEST(Badging, ReadsTheThreeValues) {
  struct Case {
    const char* output;
    bool found;
    const char* name;
    const char* code;
    const char* version;
  } cases[] = {
      {"package: name='com.example.app' versionCode='12' versionName='1.2.0'\n", true, "com.example.app", "12",
       "1.2.0"},
      {"package: name='com.example.app' versionCode='12' versionName='1.2.0' compileSdkVersion='28'\nsdk:'21'", true,
       "com.example.app", "12", "1.2.0"},
      {"ERROR: dump failed because no AndroidManifest.xml found\n", false, "", "", ""},
      {"package: name='a' versionCode='x' versionName='1'", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const auto& c : cases) {
    std::string name, version, code;
    EXPECT_EQ(ParseBadging(c.output, name, version, code), c.found) << c.output;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(version, c.version);
  }
}

class PackagingTool : public orva::test::ProgramFolderTest {
 protected:
  // A stand-in for the tool that prints what the script body says.
  void UseScript(const std::string& body) {
    const auto path = Root() / "aapt";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    m_tool.SetToolPath(path.string());
  }
  CCommonTool m_tool;
};

TEST_F(PackagingTool, PassesThePathAsOneArgument) {
  UseScript("[ \"$1 $2\" = \"d badging\" ] || exit 1\n"
            "echo \"package: name='com.example.app' versionCode='12' versionName='$3' compileSdkVersion='28'\"");
  const std::string path = "/tmp/a b\" --evil '$(x)'.apk";
  std::string name = "old", version = "old", code = "old";
  ASSERT_TRUE(m_tool.ExecCmd(path, name, version, code));
  EXPECT_EQ(name, "com.example.app");
  EXPECT_EQ(code, "12");
  EXPECT_EQ(version, "/tmp/a b\" --evil ");  // the path reached the tool whole, up to its own quote
}

TEST_F(PackagingTool, NoOutputOrNoToolLeavesTheValues) {
  UseScript("exit 0");
  std::string name = "old", version = "old", code = "old";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(m_tool.ExecCmd("/x.apk", name, version, code));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
  EXPECT_EQ(name, "old");
  m_tool.SetToolPath((Root() / "absent").string());
  EXPECT_FALSE(m_tool.ExecCmd("/x.apk", name, version, code));
  std::string output;
  EXPECT_FALSE(m_tool.ExecSysCmd({(Root() / "absent").string()}, output));
}

TEST_F(PackagingTool, AHangingToolIsStoppedAtTheLimit) {
  UseScript("echo $$ > \"" + (Root() / "pid").string() + "\"; exec sleep 60");
  std::string name, version, code;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(m_tool.ExecCmd("/x.apk", name, version, code));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(12));
  std::ifstream in(Root() / "pid");
  int pid = 0;
  in >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid))) << "child left running";
}

TEST_F(PackagingTool, RealToolRejectsAFileThatIsNoPackage) {
  CCommonTool real;
  if (real.ToolPath().empty()) GTEST_SKIP() << "no packaging tool installed";
  std::ofstream(Root() / "not.apk") << "plain text";
  std::string name = "old", version, code;
  EXPECT_FALSE(real.ExecCmd((Root() / "not.apk").string(), name, version, code));
  EXPECT_EQ(name, "old");
}

TEST(CommonTool, Md5AndParent) {
  EXPECT_EQ(CCommonTool::GetInstance()->GetFileMd5("/nonexistent/file"), "");
  EXPECT_EQ(CCommonTool::GetInstance()->GetParentDirectory("C:/a/b/c.apk"), "C:/a/b/");
  const uint64_t tick = CCommonTool::GetInstance()->GetCurrentTick();
  EXPECT_LE(tick, 0xFFFFFFFFu);
}

}  // namespace
