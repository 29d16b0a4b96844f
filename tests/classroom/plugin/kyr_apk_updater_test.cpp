// The student-pad app's hand-out: the update-assistant stand-in asked at every
// check and writing the result file, the window of wanted checks kept in the
// settings store, and the progress start-up shows.
#include "classroom/plugin/kyr_apk_updater.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/settings/json_config.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kTwoDays = 172800000;

class KyrApkUpdaterTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    config = std::make_unique<CJsonConfig>(FromFsPath(Root() / "JsonConfig.dat"));
    config->SetString(L"config", L"ZVCloudPath", FromFsPath(Root() / "cache"));
    fs::create_directories(Root() / "cache" / "ZVCloud" / "kyrapk");
  }
  void TearDown() override {
    unsetenv("ORVASHOW_UPDATE_ASSISTANT_SCRIPT");
    ProgramFolderTest::TearDown();
  }
  // The shipped plug-in in the test's program folder.
  void PlacePlugin() {
    fs::create_directories(Home() / "bin" / "Plugins");
    fs::create_directory_symlink(orva::test::RunFolder() / "bin" / "Plugins" / "update_assistant",
                                 Home() / "bin" / "Plugins" / "update_assistant");
  }
  void Script(const std::string& json) {
    std::ofstream(Root() / "assistant.json") << json;
    setenv("ORVASHOW_UPDATE_ASSISTANT_SCRIPT", (Root() / "assistant.json").c_str(), 1);
  }
  fs::path ResultFile() const { return Root() / "cache" / "ZVCloud" / "kyrapk" / "update_assistant_for_kyr.dat"; }
  std::unique_ptr<CKyrApkUpdater> MakeUpdater() {
    return std::make_unique<CKyrApkUpdater>(config.get(), [this] { return now; });
  }
  int Stored(const wchar_t* key) { return config->GetInt(L"apkupdate", key, -1); }

  std::unique_ptr<CJsonConfig> config;
  DWORD now = 5000;
};

TEST_F(KyrApkUpdaterTest, AWantedHandOutHoldsForElevenMoreChecksThenItsWindowStartsAgain) {
  PlacePlugin();
  Script(R"({"result": {"installing_num": 0, "hasOrvanepad": true, "devices": ["pad-1"]}})");
  std::unique_ptr<CKyrApkUpdater> updater = MakeUpdater();
  EXPECT_TRUE(updater->CheckDownApk());
  EXPECT_EQ(Stored(L"TickCount"), 5000);
  EXPECT_EQ(Stored(L"StartCount"), 0);
  for (int check = 1; check <= 11; ++check) {
    now += 1000;
    EXPECT_TRUE(updater->CheckDownApk()) << check;
    EXPECT_EQ(Stored(L"StartCount"), check);
    EXPECT_EQ(Stored(L"TickCount"), 5000);
  }
  now += 1000;
  EXPECT_FALSE(updater->CheckDownApk());
  EXPECT_EQ(Stored(L"TickCount"), static_cast<int>(now));
  EXPECT_EQ(Stored(L"StartCount"), 0);

  // Every check asked the plug-in to hand out the cache tree's package, naming the result file.
  int starts = 0;
  for (const Json::Value& record : RecordsOf("update_assistant")) {
    ASSERT_EQ(record["call"].asString(), "StartDistribute");
    EXPECT_EQ(record["package"].asString(), (Root() / "cache" / "ZVCloud" / "kyrapk" / "kyr_student_pad.apk").string());
    EXPECT_EQ(record["result"].asString(), ResultFile().string());
    ++starts;
  }
  EXPECT_EQ(starts, 13);
  FlushLogs();
  EXPECT_NE(LogText().find("GetDownApk: m_UpdateApk:1,m_DownApk:1,nResult:1,ConfigTickCount:0,StartCount:0,"
                           "TickCount:5000 "),
            std::string::npos);
  EXPECT_NE(LogText().find("nResult:0,ConfigTickCount:5000,StartCount:0,TickCount:17000 "), std::string::npos);
}

TEST_F(KyrApkUpdaterTest, TheResultFileTheSwitchAndTheWindowDecideEachCheck) {
  const struct {
    const char* name;
    const char* resultFile;  // null: none
    const char* download;    // null: not set
    int32_t tick;            // stored TickCount, 0 as when not set
    int starts;
    DWORD now;
    bool wanted;
    int storedTick;  // as stored after the check
    int storedStarts;
  } cases[] = {
      {"no file", nullptr, nullptr, 0, 0, 700, false, 700, 0},
      {"switch on, no file", nullptr, "true", 0, 0, 700, true, 700, 0},
      {"switch off by text", nullptr, "TRUE", 300, 2, 700, false, 700, 0},
      {"pad with nothing installing", R"({"installing_num":0,"hasOrvanepad":true})", nullptr, 300, 2, 700, true, 300, 3},
      {"window of exactly two days", R"({"installing_num":0,"hasOrvanepad":true})", nullptr, 300, 2, 300 + kTwoDays,
       true, 300, 3},
      {"window past two days", R"({"installing_num":0,"hasOrvanepad":true})", nullptr, 300, 2, 301 + kTwoDays, false,
       static_cast<int>(301 + kTwoDays), 0},
      {"tick count wrapped", R"({"installing_num":0,"hasOrvanepad":true})", nullptr,
       static_cast<int32_t>(0xFFFFFF00u), 4, 0x100, true, static_cast<int32_t>(0xFFFFFF00u), 5},
      {"after a reboot", nullptr, "true", 90000000, 1, 4000, false, 4000, 0},
      {"ten counted", nullptr, "true", 300, 10, 700, true, 300, 11},
      {"eleven counted", nullptr, "true", 300, 11, 700, false, 700, 0},
      {"still installing", R"({"installing_num":2,"hasOrvanepad":true})", nullptr, 300, 2, 700, false, 700, 0},
      {"no pad", R"({"installing_num":0,"hasOrvanepad":false})", nullptr, 300, 2, 700, false, 700, 0},
      {"count as a real", R"({"installing_num":0.0,"hasOrvanepad":true})", nullptr, 300, 2, 700, false, 700, 0},
      {"count as text", R"({"installing_num":"0","hasOrvanepad":true})", nullptr, 300, 2, 700, false, 700, 0},
      {"pad as text", R"({"installing_num":0,"hasOrvanepad":"true"})", nullptr, 300, 2, 700, false, 700, 0},
      {"not an object", R"([{"installing_num":0,"hasOrvanepad":true}])", nullptr, 300, 2, 700, false, 700, 0},
      {"malformed", R"({"installing_num":0,"hasOrvanepad":tru)", nullptr, 300, 2, 700, false, 700, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove(ResultFile(), ignored);
    if (c.resultFile != nullptr) std::ofstream(ResultFile()) << c.resultFile;
    config->SetString(L"apkupdate", L"download", c.download != nullptr ? Utf8ToWide(c.download) : L"false");
    config->SetInt(L"apkupdate", L"TickCount", c.tick);
    config->SetInt(L"apkupdate", L"StartCount", c.starts);
    now = c.now;
    EXPECT_EQ(MakeUpdater()->CheckDownApk(), c.wanted);
    EXPECT_EQ(Stored(L"TickCount"), c.storedTick);
    EXPECT_EQ(Stored(L"StartCount"), c.storedStarts);
  }
  // The file is read once per process: a later change is not seen by the same updater.
  std::ofstream(ResultFile()) << R"({"installing_num":0,"hasOrvanepad":true})";
  config->SetString(L"apkupdate", L"download", L"false");
  std::unique_ptr<CKyrApkUpdater> updater = MakeUpdater();
  EXPECT_TRUE(updater->CheckDownApk());
  std::ofstream(ResultFile()) << R"({"installing_num":4,"hasOrvanepad":false})";
  EXPECT_TRUE(updater->CheckDownApk());
}

TEST_F(KyrApkUpdaterTest, WithoutACacheRootNothingIsReadAndNothingHandedOut) {
  PlacePlugin();
  Script(R"({"result": {"installing_num": 0, "hasOrvanepad": true}})");
  config->SetString(L"config", L"ZVCloudPath", L"");
  fs::create_directories(Home() / "ZVCloud" / "kyrapk");
  std::ofstream(Home() / "ZVCloud" / "kyrapk" / "update_assistant_for_kyr.dat")
      << R"({"installing_num":0,"hasOrvanepad":true})";
  fs::current_path(Home());
  EXPECT_FALSE(MakeUpdater()->CheckDownApk());
  EXPECT_TRUE(RecordsOf("update_assistant").empty());
}

TEST_F(KyrApkUpdaterTest, StartUpReadsTheProgressThePluginReportsAndAllZeroWithoutThePlugin) {
  config->SetString(L"apkupdate", L"download", L"false");
  {
    std::unique_ptr<CKyrApkUpdater> absent = MakeUpdater();
    EXPECT_FALSE(absent->CheckDownApk());
    SKyrApkProgress record;
    record.succeed_num = 9;
    record.dispatching_num = 9;
    absent->GetProgress(&record);
    EXPECT_EQ(record.succeed_num, 0);
    EXPECT_EQ(record.failed_num, 0);
    EXPECT_EQ(record.dispatching_num, 0);
    EXPECT_EQ(record.errcode, kNoUpdateAssistant);
  }
  PlacePlugin();
  Script(R"({"result": {"installing_num": 0, "hasOrvanepad": true}, "progress": [3, 1, 2, 0]})");
  std::unique_ptr<CKyrApkUpdater> updater = MakeUpdater();
  ITabletAppUpdater& startUp = *updater;
  EXPECT_TRUE(startUp.IsDownloadNow());
  EXPECT_FALSE(startUp.IsUpdateEnabled());
  const STabletDispatchProgress progress = startUp.GetProgress();
  EXPECT_EQ(progress.succeeded, 3);
  EXPECT_EQ(progress.failed, 1);
  EXPECT_EQ(progress.dispatching, 2);
  EXPECT_EQ(progress.result, 0);
  config->SetString(L"apkupdate", L"download", L"true");
  EXPECT_TRUE(startUp.IsUpdateEnabled());
  for (const Json::Value& record : RecordsOf("update_assistant")) EXPECT_NE(record["call"].asString(), "Reserved");
}

}  // namespace
