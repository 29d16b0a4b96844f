// The student-pad app's hand-out: the window of wanted checks kept in the
// settings store, and the update-assistant plug-in over the real update
// library handing the package to three fake tablets, whose progress start-up
// reads.
#include "classroom/plugin/kyr_apk_updater.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "app/settings/json_config.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/files/json_file.h"
#include "core/text/string_convert.h"
#include "tests/support/window_pump.h"
#include "tests/support/fake_device/tablet_process.h"
#include "tests/support/program_folder.h"

namespace {

namespace fs = std::filesystem;

// In milliseconds: 2 x 24 x 3600 x 1000.
constexpr DWORD kTwoDays = 172800000;

// Settings store and cache folder lie under the test's own root, and the clock is a plain number
// that the tests set, so days pass without waiting.
class KyrApkUpdaterTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    config = std::make_unique<CJsonConfig>(FromFsPath(Root() / "JsonConfig.dat"));
    config->SetString(L"config", L"ZVCloudPath", FromFsPath(Root() / "cache"));
    fs::create_directories(Root() / "cache" / "ZVCloud" / "kyrapk");
  }
  // The shipped plug-in in the test's program folder, over the run folder's update library on a port of the test's.
  void PlacePlugin() {
    const fs::path folder = Home() / "bin" / "Plugins" / "update_assistant";
    fs::create_directories(folder);
    // Only the library is linked. The settings file written beside it belongs to the test, so the
    // shipped folder stays untouched.
    fs::create_symlink(orva::test::RunFolder() / "bin" / "Plugins" / "update_assistant" / "libupdate_assistant_for_kyr.so",
                       folder / "libupdate_assistant_for_kyr.so");
    port = orva::test::FreeLoopbackPort();
    Json::Value settings;
    settings["tandrel"] = (orva::test::RunFolder() / "libTandrel.so").string();
    settings["port"] = port;
    // A second free port of its own, so that runs side by side do not hear each other.
    settings["broadcast_port"] = orva::test::FreeLoopbackPort();
    std::ofstream(folder / "update_assistant.json") << settings.toStyledString();
  }
  fs::path ResultFile() const { return Root() / "cache" / "ZVCloud" / "kyrapk" / "update_assistant_for_kyr.dat"; }
  std::unique_ptr<CKyrApkUpdater> MakeUpdater() {
    // The clock reads the member at each call, so a test can move the time on under an updater
    // that already exists.
    return std::make_unique<CKyrApkUpdater>(config.get(), [this] { return now; });
  }
  // The default of -1 tells a key that was never stored from a stored 0.
  int Stored(const wchar_t* key) { return config->GetInt(L"apkupdate", key, -1); }

  std::unique_ptr<CJsonConfig> config;
  DWORD now = 5000;
  uint16_t port = 0;
};

TEST_F(KyrApkUpdaterTest, AWantedHandOutHoldsForElevenMoreChecksThenItsWindowStartsAgain) {
  std::ofstream(ResultFile()) << R"({"installing_num": 0, "hasOrvanepad": true, "devices": ["pad-1"]})";
  std::unique_ptr<CKyrApkUpdater> updater = MakeUpdater();
  // With nothing stored, the first wanted check opens the window: it keeps its own time, 5000, and
  // a count of 0.
  EXPECT_TRUE(updater->CheckDownApk());
  EXPECT_EQ(Stored(L"TickCount"), 5000);
  EXPECT_EQ(Stored(L"StartCount"), 0);
  // Each further check raises the count and leaves the start of the window alone, so twelve checks
  // in all are granted.
  for (int check = 1; check <= 11; ++check) {
    now += 1000;
    EXPECT_TRUE(updater->CheckDownApk()) << check;
    EXPECT_EQ(Stored(L"StartCount"), check);
    EXPECT_EQ(Stored(L"TickCount"), 5000);
  }
  now += 1000;
  // The time is now 5000 + 11 x 1000 + 1000 = 17000. The count has reached 11, so this check is
  // refused, although the hand-out is still wanted, and a new window starts at 17000 with the
  // count at 0.
  EXPECT_FALSE(updater->CheckDownApk());
  EXPECT_EQ(Stored(L"TickCount"), static_cast<int>(now));
  EXPECT_EQ(Stored(L"StartCount"), 0);

  FlushLogs();
  EXPECT_NE(LogText().find("GetDownApk: m_UpdateApk:1,m_DownApk:1,nResult:1,ConfigTickCount:0,StartCount:0,"
                           "TickCount:5000 "),
            std::string::npos);
  EXPECT_NE(LogText().find("nResult:0,ConfigTickCount:5000,StartCount:0,TickCount:17000 "), std::string::npos);
}

// A check is wanted through the switch, which must read exactly "true", or through a result file
// with a pad and an integer count of 0 still installing. A wanted check must also fall in the open
// window, at most two days old and with fewer than eleven counted. Where the check is refused, the
// window starts again at the present time.
TEST_F(KyrApkUpdaterTest, TheResultFileTheSwitchAndTheWindowDecideEachCheck) {
  const struct {
    const char* name;
    const char* resultFile;  // null: none
    const char* download;    // null: not set
    // Kept as a signed number although the clock is unsigned: 0xFFFFFF00 is stored as -256 and has
    // to be read back as the same 32 bits.
    int32_t tick;            // stored TickCount, 0 as when not set
    int starts;
    // The age of the window is an unsigned difference. From 0xFFFFFF00 to 0x100 it is 0x200, or
    // 512 ms, so a wrapped clock keeps the window open. From 90000000 to 4000 it wraps to
    // 4204971296 ms, far past two days, so a restart of the machine closes it.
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
    // The file of the case before must go, or the cases without one would read it.
    fs::remove(ResultFile(), ignored);
    if (c.resultFile != nullptr) std::ofstream(ResultFile()) << c.resultFile;
    // The store is shared by all cases, so the switch is written even where a case does not set
    // it; "true" would otherwise carry over.
    config->SetString(L"apkupdate", L"download", c.download != nullptr ? Utf8ToWide(c.download) : L"false");
    config->SetInt(L"apkupdate", L"TickCount", c.tick);
    config->SetInt(L"apkupdate", L"StartCount", c.starts);
    now = c.now;
    // Each case needs an updater of its own, because an updater goes on using the result file it
    // has read.
    EXPECT_EQ(MakeUpdater()->CheckDownApk(), c.wanted);
    EXPECT_EQ(Stored(L"TickCount"), c.storedTick);
    EXPECT_EQ(Stored(L"StartCount"), c.storedStarts);
  }
  // The file is read once per process: a later change is not seen by the same updater.
  std::ofstream(ResultFile()) << R"({"installing_num":0,"hasOrvanepad":true})";
  config->SetString(L"apkupdate", L"download", L"false");
  std::unique_ptr<CKyrApkUpdater> updater = MakeUpdater();
  EXPECT_TRUE(updater->CheckDownApk());
  // Read afresh, this content would refuse the check. That the next check is still granted shows
  // the first reading is in use.
  std::ofstream(ResultFile()) << R"({"installing_num":4,"hasOrvanepad":false})";
  EXPECT_TRUE(updater->CheckDownApk());
}

// A result file that says the hand-out is wanted, where an empty cache root would put it relative to the
// working folder, is never read.
TEST_F(KyrApkUpdaterTest, WithoutACacheRootNoResultFileIsReadRelativeToTheWorkingFolder) {
  config->SetString(L"config", L"ZVCloudPath", L"");
  fs::create_directories(Home() / "ZVCloud" / "kyrapk");
  std::ofstream(Home() / "ZVCloud" / "kyrapk" / "update_assistant_for_kyr.dat")
      << R"({"installing_num":0,"hasOrvanepad":true})";
  // The working folder is moved to where the planted file would be found by a relative path;
  // without this step the test would pass for the wrong reason.
  fs::current_path(Home());
  std::unique_ptr<CKyrApkUpdater> updater = MakeUpdater();
  // The package path is built on the same cache root, so it is empty as well and not relative.
  EXPECT_TRUE(updater->PackagePath().empty());
  EXPECT_FALSE(updater->CheckDownApk());
}

TEST_F(KyrApkUpdaterTest, StartUpReadsTheProgressThePluginReportsAndAllZeroWithoutThePlugin) {
  config->SetString(L"apkupdate", L"download", L"false");
  {
    std::unique_ptr<CKyrApkUpdater> absent = MakeUpdater();
    EXPECT_FALSE(absent->CheckDownApk());
    SKyrApkProgress record;
    // Filled with nines first, so the zeros below are shown to be written and not merely left from
    // the start.
    record.succeed_num = 9;
    record.dispatching_num = 9;
    absent->GetProgress(&record);
    EXPECT_EQ(record.succeed_num, 0);
    EXPECT_EQ(record.failed_num, 0);
    EXPECT_EQ(record.dispatching_num, 0);
    // The error code sets a missing plug-in apart from a hand-out that has nothing to report,
    // since the counts are zero in both.
    EXPECT_EQ(record.errcode, kNoUpdateAssistant);
  }
  // The package, its badge as the packaging tool reads it, and three tablets: one up to date, one to install, one
  // whose install fails.
  const fs::path tool = Root() / "tools" / "aapt";
  fs::create_directories(tool.parent_path());
  // The script prints the same line whatever it is asked. Its version code of 12 is what the
  // tablets' versions are measured against.
  std::ofstream(tool) << "#!/bin/sh\necho \"package: name='com.example.app' versionCode='12' versionName='1.2.0' "
                         "compileSdkVersion='28'\"\n";
  chmod(tool.c_str(), 0755);
  // The test's folder goes to the front of the search path, so this script is found before a real
  // tool of that name.
  setenv("PATH", (tool.parent_path().string() + ":" + std::getenv("PATH")).c_str(), 1);
  std::string package(1 << 20, '\0');
  // The fixed seed gives the same mebibyte of package bytes in each run.
  std::mt19937 random(7);
  for (char& byte : package) byte = static_cast<char>(random());
  std::ofstream(Root() / "cache" / "ZVCloud" / "kyrapk" / "kyr_student_pad.apk", std::ios::binary) << package;
  PlacePlugin();
  std::unique_ptr<CKyrApkUpdater> updater = MakeUpdater();
  ITabletAppUpdater& startUp = *updater;
  EXPECT_FALSE(startUp.IsDownloadNow()) << "no result file yet and the switch off";
  std::vector<std::unique_ptr<orva::test::TabletProcess>> tablets;
  const struct {
    const char* mac;
    int version;
    std::vector<std::string> extra;
  } pads[] = {{"pad-current", 12, {}}, {"pad-installs", 11, {}}, {"pad-fails", 11, {"--install-result", "3"}}};
  // Against version 12 of the package, the pad at 12 has nothing to do and the two at 11 are sent
  // it. The last one reports install result 3, which counts as a failure.
  for (const auto& pad : pads) {
    tablets.push_back(std::make_unique<orva::test::TabletProcess>(orva::test::ToolsFolder() / "fake_device", port,
                                                                  pad.mac, pad.version, Root() / "tablets" / pad.mac,
                                                                  pad.extra));
  }
  const auto linked = [&] {
    for (const auto& tablet : tablets)
      if (tablet->Events().find("linked") == std::string::npos) return false;
    return true;
  };
  // The hand-out reaches the tablets that are linked, so all three have to be before the check
  // below.
  ASSERT_TRUE(orva::test::PumpMessagesUntil(linked, 30000));
  // The next start's check hands the package out to the linked tablets.
  startUp.IsDownloadNow();
  STabletDispatchProgress progress;
  const bool settled = orva::test::PumpMessagesUntil([&] {
    // Kept outside the loop, so that the message below shows the last reading when the time runs
    // out.
    progress = startUp.GetProgress();
    // The pad that was up to date counts as succeeded along with the one that installed, hence 2
    // and not 1.
    return progress.result == 0 && progress.dispatching == 0 && progress.succeeded == 2 && progress.failed == 1;
  }, 60000);
  EXPECT_TRUE(settled) << progress.succeeded << " " << progress.failed << " " << progress.dispatching << " "
                       << progress.result << "\n" << tablets[1]->Events();
  SKyrApkProgress record;
  updater->GetProgress(&record);
  // Package name and version name come from the line that the script prints, not from the
  // package's bytes.
  EXPECT_STREQ(record.text, "com.example.app");
  EXPECT_STREQ(record.detail, "1.2.0");
  EXPECT_NE(tablets[1]->Events().find("install 0"), std::string::npos);
  EXPECT_NE(tablets[2]->Events().find("install 3"), std::string::npos);
  // The library's result file decides a later start's check.
  Json::Value result;
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return ReadJsonFile(FromFsPath(ResultFile()), result); }));
  EXPECT_TRUE(result["hasOrvanepad"].asBool()) << result;
  ASSERT_TRUE(result["installing_num"].isInt()) << result;
  // The switch is off, so the file alone decides: the check is wanted exactly when the count in it
  // is 0. The test accepts either count and compares with what the file holds at this point. A
  // fresh updater is used so that the file is read anew.
  EXPECT_EQ(CKyrApkUpdater(config.get(), [this] { return now; }).CheckDownApk(), result["installing_num"].asInt() == 0);
}

}  // namespace
