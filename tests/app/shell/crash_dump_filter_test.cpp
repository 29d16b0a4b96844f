#include "app/shell/crash_dump_filter.h"

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "core/system/system_information.h"
#include "platform/win/utf8.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

TEST(CrashDumpNameTest, RunsTheDateFieldsTogetherAndCountsATakenName) {
  const SLogTime march5{2017, 3, 5, 9, 7, 3, 0};
  const SLogTime december31{2016, 12, 31, 23, 59, 59, 0};
  struct Case {
    SLogTime time;
    int counter;
    const char* name;
  } cases[] = {
      {march5, 1, "2017-35-97-3-Final201612301005.dmp"},
      {march5, 2, "2017-35-97-3-Final201612301005_2.dmp"},
      {december31, 1, "2016-1231-2359-59-Final201612301005.dmp"},
  };
  for (const Case& c : cases) {
    char name[256];
    size_t length = FormatDumpFileName(c.time, "Final201612301005", c.counter, name, sizeof(name));
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(length, strlen(c.name));
  }
  char tooSmall[10];
  EXPECT_EQ(FormatDumpFileName(march5, "Final201612301005", 1, tooSmall, sizeof(tooSmall)), 0u);
}

TEST(CrashDumpNameTest, CompactsTheBuildLabel) {
  EXPECT_EQ(CompactBuildLabel(L"Final.2016.1230.1005"), L"Final201612301005");
  EXPECT_EQ(CompactBuildLabel(L"Build.7.Build.12"), L"b7b12");
}

TEST(CrashDumpNameTest, TakesTheLocalTimeFromTheEpochAndTheOffset) {
  struct Case {
    int64_t epoch;
    int64_t offset;
    SLogTime expected;
  } cases[] = {
      {1488704823, 0, {2017, 3, 5, 9, 7, 3, 0}},
      {1488704823, 8 * 3600, {2017, 3, 5, 17, 7, 3, 0}},
      {0, -3600, {1969, 12, 31, 23, 0, 0, 0}},
      {951782400, 0, {2000, 2, 29, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SLogTime t = CrashTimeOf(c.epoch, c.offset);
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
              std::vector<int>({c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                                c.expected.minute, c.expected.second}))
        << c.epoch << " " << c.offset;
  }
}

TEST(CrashSignatureTest, AddsThePageOffsetCodeFlagsAndParameterCountWithWrapAround) {
  static char data[2 * 65536];
  MEMORY_BASIC_INFORMATION page;
  ASSERT_EQ(VirtualQuery(data + 65536, &page, sizeof(page)), sizeof(page));
  EXCEPTION_RECORD record;
  record.ExceptionAddress = static_cast<char*>(page.BaseAddress) + 0x123;
  record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
  record.ExceptionFlags = 1;
  record.NumberParameters = 2;
  EXPECT_EQ(ComputeCrashSignature(record), 0x123u + 0xC0000005u + 1u + 2u);
  record.ExceptionCode = 0xFFFFFFFF;
  EXPECT_EQ(ComputeCrashSignature(record), 0x123u + 1u + 2u - 1u);
}

TEST(CrashCollectorCommandLineTest, NamesTheDumpVersionSignatureUserSystemAndOffice) {
  SCrashReport report{L"2017-35-97-3-Final201612301005.dmp", L"5.2.1", L"Final.Build.2016", 0x1a2b, L"",
                      L"Win10", 3};
  EXPECT_EQ(BuildCrashCollectorCommandLine(report),
            L"2017-35-97-3-Final201612301005.dmp 5.2.1_Final.Build.2016 1a2b - Win10 3 ");
  report.userName = L"Li Lei";
  report.officeVersionType = -1;
  EXPECT_EQ(BuildCrashCollectorCommandLine(report),
            L"2017-35-97-3-Final201612301005.dmp 5.2.1_Final.Build.2016 1a2b - Win10 -1 ")
      << "the user's name is never on a command line";
}

class CrashChildTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Home() / "bin");
    CopyProgram(RunFolder() / "bin" / "Faultbin", Home() / "bin" / "Faultbin");
  }

  ChildResult Crash(const std::vector<std::string>& args = {}) {
    return RunChild(ToolsFolder() / "orva_crash_peer", args);
  }

  std::vector<std::string> Dumps() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Home() / "Dump", error)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::wstring Setting(const SSettingKey& key) {
    return CAppSettings(win::FromUtf8(Home().string())).ReadString(key);
  }

  // What the collector read on its standard input at its latest start.
  std::string CollectorInput() {
    auto records = RecordsOf("Faultbin");
    return records.empty() ? std::string() : records.back()["stdin"].asString();
  }

  std::vector<std::string> CollectorArguments(size_t expectedStarts) {
    EXPECT_TRUE(PumpMessagesUntil([&] { return RecordsOf("Faultbin").size() >= expectedStarts; }));
    std::vector<std::string> args;
    auto records = RecordsOf("Faultbin");
    if (records.empty()) return args;
    for (const auto& arg : records.back()["argv"]) args.push_back(arg.asString());
    EXPECT_EQ(records.back()["cwd"].asString(), Home().string()) << "started in the program folder";
    return args;
  }
};

TEST_F(CrashChildTest, ACrashWritesADumpRecordsItAndStartsTheCollectorOnceForTheSameCrash) {
  ChildResult first = Crash();
  EXPECT_EQ(first.exitCode, 128 + SIGSEGV) << first.output;
  std::vector<std::string> dumps = Dumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(std::regex_match(dumps[0], std::regex(R"(\d{4}-\d{2,4}-\d{1,4}-\d{1,2}-Final201612301005\.dmp)")))
      << dumps[0];
  std::ifstream dump(Home() / "Dump" / dumps[0]);
  std::stringstream text;
  text << dump.rdbuf();
  EXPECT_NE(text.str().find("signal SIGSEGV"), std::string::npos) << text.str();

  EXPECT_EQ(Setting(setting::kDumpExitStatus), L"2");
  const std::wstring signature = Setting(setting::kDumpAddress);
  EXPECT_TRUE(std::regex_match(win::ToUtf8(signature), std::regex("[0-9a-f]+"))) << win::ToUtf8(signature);
  const std::string version = win::ToUtf8(CAppSettings(win::FromUtf8(Home().string())).GetVersionString());
  EXPECT_EQ(CollectorArguments(1),
            (std::vector<std::string>{(Home() / "bin" / "Faultbin").string(), dumps[0],
                                      version + "_" + win::ToUtf8(kBuildLabel), win::ToUtf8(signature),
                                      "-", win::ToUtf8(GetOsName()),
                                      std::to_string(GetOfficeVersionType())}));
  EXPECT_EQ(CollectorInput(), "用户未登陆");

  ChildResult second = Crash();
  EXPECT_EQ(second.exitCode, 128 + SIGSEGV) << second.output;
  EXPECT_EQ(Dumps().size(), 2u) << "the earlier dump is kept, a name taken in the same second gets a counter";
  EXPECT_EQ(RecordsOf("Faultbin").size(), 1u) << "the same crash is offered to the collector once";
  EXPECT_EQ(Setting(setting::kDumpAddress), signature);
}

// Every local user can read a command line in /proc: the name travels on pipes.
TEST_F(CrashChildTest, TheLoggedInUserReachesTheCollectorOnItsInputAndOnNoCommandLine) {
  ChildResult crashed = Crash({"Li Lei"});
  EXPECT_EQ(crashed.exitCode, 128 + SIGSEGV) << crashed.output;
  std::vector<std::string> args = CollectorArguments(1);
  ASSERT_EQ(args.size(), 7u);
  EXPECT_EQ(args[4], "-");
  EXPECT_EQ(CollectorInput(), "Li Lei");
  for (const auto& arg : args) EXPECT_EQ(arg.find("Li Lei"), std::string::npos) << arg;
}

TEST_F(CrashChildTest, WithoutAWritableDumpFolderNothingIsWrittenAndTheChildStillEnds) {
  std::ofstream(Home() / "Dump") << "not a folder";
  ChildResult crashed = Crash();
  EXPECT_EQ(crashed.exitCode, 128 + SIGSEGV) << crashed.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(Home() / "Dump"));
  EXPECT_EQ(Setting(setting::kDumpExitStatus), L"");
  EXPECT_EQ(Setting(setting::kDumpAddress), L"");
  EXPECT_TRUE(RecordsOf("Faultbin").empty());
}

}  // namespace
}  // namespace orva::test
