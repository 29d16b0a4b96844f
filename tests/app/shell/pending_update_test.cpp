// The updates start-up applies before the frame: a new updater from Temp
// replaces the old one before any check, the result word is the third item
// of the command line, and a pending update starts the updater in cover mode
// unless the tablet app is due, with module states read from a per-user file
// whose broken forms are skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "app/settings/module_list.h"
#include "app/shell/pending_update.h"
#include "app/settings/cover_update_arguments.h"
#include "core/files/profile_file.h"
#include "platform/maker/updater/file_digest.h"
#include "tests/support/cloudsim/update_module.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Checks start-up's update steps against a real folder on disk, with a recording program standing
// where the updater would be, so a start leaves a record of its arguments and working directory
// and updates nothing. The tests put files into Temp, Config or Setting, call the start-up
// function, then compare its return value, the records and the files left behind. The updater runs
// as a separate process, so a test that expects a start waits for its record before reading
// arguments. Records add up within a test, which is why the cases that must start nothing come
// before the one that does.
class PendingUpdateTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Home() / "Temp");
    CopyProgram(ToolsFolder() / "orva_recorder", Home() / "update");
  }
  // Opening the file truncates it, so each call replaces the states of the call before and a test
  // can go through several forms in a row.
  void WriteModuleConfig(const std::string& json) {
    const auto folder = ToFsPath(GetAppSettings()->GetAppDataDir()) / "Config";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "ModuleDownloadConfig.dat") << json;
  }
  // The updater runs beside the test; its record comes when it has started.
  std::vector<Json::Value> WaitForUpdaterRecords(size_t count) {
    // Gives up after 1000 waits of 10 ms, about ten seconds, and returns whatever has come by
    // then, so callers must check the size themselves.
    for (int i = 0; i < 1000 && RecordsOf("update").size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return RecordsOf("update");
  }
  // Does not wait: called before the record has come, it returns an empty list.
  std::vector<std::string> LastUpdaterArguments() {
    const auto records = RecordsOf("update");
    std::vector<std::string> arguments;
    if (records.empty()) return arguments;
    for (const auto& argument : records.back()["argv"]) arguments.push_back(argument.asString());
    return arguments;
  }
};

TEST(UpdateResultWordTest, IsTheThirdOfExactlyThreeItems) {
  // A quoted path with a blank counts as one item, so the first line has three. Four items give no
  // word, just as two do, and the word keeps its case.
  const struct {
    const wchar_t* line;
    const wchar_t* word;
  } cases[] = {
      {L"Orvashow \"/home/t/a b.pptx\" success", L"success"},
      {L"Orvashow /home/t/a.pptx restart", L"restart"},
      {L"Orvashow /home/t/a.pptx", L""},
      {L"Orvashow a b c", L""},
      {L"Orvashow /home/t/a.pptx Success", L"Success"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadUpdateResultWord(c.line), c.word) << c.line;
}

// Temp\update takes the place of the updater only when the signed update in Temp lists its bytes.
TEST_F(PendingUpdateTest, ANewUpdaterFromTempReplacesTheOldOneOnlyWhenSigned) {
  const std::string fresh = "new updater";
  // One line per file: name, size in bytes and SHA-256, here "update|11|" and the digest.
  const std::string listed = "2.1.0.11\r\nupdate|" + std::to_string(fresh.size()) + "|" +
                             Sha256Hex(fresh) + "\r\n";
  const struct {
    const char* name;
    std::string signature;
    std::string bytes;
    bool replaced;
  } cases[] = {
      {"signed", cloudsim::UpdateModule::Sign(listed), fresh, true},
      {"foreign signature", cloudsim::UpdateModule::Sign("other"), fresh, false},
      {"other bytes", cloudsim::UpdateModule::Sign(listed), "new updatex", false},
      {"no signed update", "", fresh, false},
  };
  const std::string key = cloudsim::UpdateModule::TestPublicKey();
  CProfileFile(ProgramPath(L"Setting\\Config.ini")).WriteString(L"Update", L"PublicKey", Utf8ToWide(key));
  for (const auto& c : cases) {
    // Every round writes all four files anew, because an accepted update overwrites the old
    // updater and leaves Temp.
    std::ofstream(Home() / "update", std::ios::trunc) << "old updater";
    std::ofstream(Home() / "Temp" / "update", std::ios::trunc) << c.bytes;
    std::ofstream(Home() / "Temp" / "UpdateManifest.dat", std::ios::binary | std::ios::trunc) << listed;
    std::ofstream(Home() / "Temp" / "UpdateManifest.sig", std::ios::trunc) << c.signature;
    ReplaceUpdaterFromTemp();
    std::ifstream in(Home() / "update");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              c.replaced ? fresh : "old updater") << c.name;
    EXPECT_EQ(std::filesystem::exists(Home() / "Temp" / "update"), !c.replaced) << c.name;
  }
}

TEST_F(PendingUpdateTest, AHashListStartsTheCoverUpdateUnlessTheTabletAppIsDue) {
  const std::filesystem::path lesson = Root() / "my lesson.pptx";
  std::ofstream(lesson) << "slides";
  std::ofstream(Home() / "Temp" / "UpdateHashList.dat") << "a.dll|1\r\n";
  // Runs before the call that does start the updater, as its record would make the empty check
  // below fail.
  EXPECT_FALSE(RunPendingUpdateCheck(lesson.wstring(), true));
  EXPECT_TRUE(RecordsOf("update").empty()) << "the tablet app goes first";

  ASSERT_TRUE(RunPendingUpdateCheck(lesson.wstring(), false));
  const auto records = WaitForUpdaterRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["cwd"].asString(), Home().string());
  const auto arguments = LastUpdaterArguments();
  // Guards the step back of three from the end, which would leave a shorter list.
  ASSERT_GE(arguments.size(), 3u);
  const std::vector<std::string> tail(arguments.end() - 3, arguments.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"cover", lesson.string(), WideToUtf8(GetCloudCacheRoot())}));
  // A presentation that does not exist becomes an empty quoted argument, so the cache root keeps
  // its place as the third.
  EXPECT_EQ(CoverUpdateArguments((Root() / "gone.pptx").wstring(), L"/c"), L" cover \"\" \"/c\"");
}

TEST_F(PendingUpdateTest, ModuleStatesStartTheUpdaterOrMarkTheModuleAndBrokenFilesAreSkipped) {
  GetAppSettings()->LoadModuleList();
  ASSERT_FALSE(GetAppSettings()->Modules().empty());
  const std::string name = WideToUtf8(GetAppSettings()->Modules().front().name);
  // In order: an empty file, an object instead of an array, a status given as text, a name given
  // as a number, no name, and items that are not objects.
  const std::string broken[] = {"", "{\"Name\":\"x\",\"Status\":100}", "[{\"Name\":\"x\",\"Status\":\"100\"}]",
                                "[{\"Name\":7,\"Status\":100}]", "[{\"Status\":100}]", "[1, null, \"x\"]"};
  for (const std::string& json : broken) {
    WriteModuleConfig(json);
    EXPECT_FALSE(RunPendingUpdateCheck(L"", false)) << json;
  }
  EXPECT_TRUE(RecordsOf("update").empty());

  WriteModuleConfig("[{\"Name\":\"" + name + "\",\"Status\":2}]");
  EXPECT_FALSE(RunPendingUpdateCheck(L"", false));
  EXPECT_EQ(GetAppSettings()->Modules().front().updateState, 2);

  // The first entry's state 1 does not end the search: the second, under the same name, still
  // starts the updater with 100.
  WriteModuleConfig("[{\"Name\":\"other\",\"Status\":1},{\"Name\":\"other\",\"Status\":100}]");
  EXPECT_TRUE(RunPendingUpdateCheck(L"", false));
  EXPECT_EQ(WaitForUpdaterRecords(1).size(), 1u);
}

TEST_F(PendingUpdateTest, WithoutAnUpdaterStartUpGoesOn) {
  // The hash list and the state 100 are both in place, and either starts the updater in the tests
  // above, so the false result comes from the absent program.
  std::filesystem::remove(Home() / "update");
  std::ofstream(Home() / "Temp" / "UpdateHashList.dat") << "a.dll|1\r\n";
  WriteModuleConfig("[{\"Name\":\"other\",\"Status\":100}]");
  EXPECT_FALSE(RunPendingUpdateCheck(L"", false));
}

}  // namespace
}  // namespace orva::test
