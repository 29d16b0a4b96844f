// The module detector: a subscription keeps the newest handlers of its module,
// answers the module's presence at once and queues its check; the manager
// carries the check's outcome to every detector still there; presence is the
// file test of the module's record.
#include "app/services/modular_detection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings/app_settings.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_frame_services.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

using Heard = std::vector<std::wstring>;

// Builds a handler that records what it was told and returns a fixed answer. With the prefix
// "ready:" and the module RedErezad it adds "ready:RedErezad". The prefix and answer are copied,
// but the list is held by reference and must still exist whenever the handler is called.
CModularDetection::Handler Note(Heard& heard, const std::wstring& prefix, bool answer = true) {
  return [&heard, prefix, answer](const std::wstring& module) {
    heard.push_back(prefix + module);
    return answer;
  };
}

// RedErezad is subscribed twice with different prefixes, so the recorded text tells which pair of
// handlers the detector kept.
TEST(ModularDetection, TheNewestSubscriptionOfAModuleIsTheOneTheManagerReaches) {
  CRecordingFrameServices services;
  // Stands in for the frame's services: its installed list decides which modules count as present,
  // and its queued list records the checks asked for.
  services.modules.installed.push_back(L"RedErezad");
  CModularDetection detector;
  Heard heard;
  EXPECT_TRUE(detector.Subscribe(Note(heard, L"first-done:"), L"RedErezad", Note(heard, L"first-ready:")));
  EXPECT_TRUE(detector.Subscribe(Note(heard, L"done:"), L"RedErezad", Note(heard, L"ready:", false)));
  EXPECT_TRUE(detector.Subscribe(Note(heard, L"done:"), L"Panolesso", Note(heard, L"ready:")))
      << "a missing module is noted, and its caller goes on";
  // Each subscription queues a check, even a repeated one, so RedErezad is there twice. The
  // watched names hold it once, because the second subscription replaces the first and does not
  // add to it.
  EXPECT_EQ(services.modules.queued, (Heard{L"RedErezad", L"RedErezad", L"Panolesso"}));
  EXPECT_EQ(detector.WatchedNames(), (Heard{L"RedErezad", L"Panolesso"}));
  EXPECT_TRUE(detector.IsPending());

  CModularDetectionMgr* manager = CModularDetectionMgr::GetInstance();
  // The newest ready handler was made with the answer false, and that answer comes back through
  // the manager. The replaced handler would have returned true.
  EXPECT_FALSE(manager->NotifyReady(L"RedErezad")) << "the ready handler's answer";
  EXPECT_TRUE(manager->NotifyDownloaded(L"Panolesso"));
  EXPECT_TRUE(manager->NotifyReady(L"Panovue")) << "a module nobody subscribed";
  EXPECT_TRUE(detector.OnModuleReady(L"Panovue"));
  // Two entries in call order: no "first-" prefix, so the replaced handlers stayed silent, and
  // nothing for Panovue, which has no handler and is simply answered with true.
  EXPECT_EQ(heard, (Heard{L"ready:RedErezad", L"done:Panolesso"}));
}

// The manager is shared and outlives the detectors, so a detector has to be gone from it
// completely when it is destroyed; one leftover entry would be a call into a dead object.
TEST(ModularDetection, ADetectorThatGoesIsTakenFromTheManagerAndHearsNoMore) {
  CRecordingFrameServices services;
  Heard heard;
  CModularDetection staying;
  staying.Subscribe(Note(heard, L"staying-done:"), L"Cef", Note(heard, L"staying:"));
  {
    // Three subscriptions attach the manager three times, so it is told three times as the detector goes.
    CModularDetection going;
    // Prefixes differ between the two detectors, so a late call to the one that ended would show
    // up as "going:Cef".
    for (int i = 0; i < 3; ++i) going.Subscribe(Note(heard, L"going-done:"), L"Cef", Note(heard, L"going:"));
  }
  CModularDetectionMgr::GetInstance()->NotifyReady(L"Cef");
  EXPECT_EQ(heard, (Heard{L"staying:Cef"}));
}

// Uses the real catalog and the real file test, in contrast to the recording services above, with
// two records added to the shared settings list.
class ModuleInstalledTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ModuleCatalogSlot::Install(CModularDetectionMgr::GetInstance());
    // RedErezad has a folder and an application, while orvashow has only a version file. TearDown
    // depends on these two being the last in the list.
    GetAppSettings()->Modules().push_back(Record(L"RedErezad", L"RedErezad\\", L"redErezad", L"version.dat"));
    GetAppSettings()->Modules().push_back(Record(L"orvashow", L"", L"", L"increment_ver.dat"));
  }
  void TearDown() override {
    // Drops the last two records, which are the ones SetUp added, so a test here must not change
    // the length of the list itself. This runs before the base clears up its folder.
    GetAppSettings()->Modules().resize(GetAppSettings()->Modules().size() - 2);
    ModuleCatalogSlot::Install(nullptr);
    ProgramFolderTest::TearDown();
  }
  // Three neighbouring arguments are strings of the same type, so their order matters: folder,
  // application, then version file.
  static SModuleRecord Record(std::wstring name, std::wstring folder, std::wstring app, std::wstring version) {
    SModuleRecord record;
    record.name = std::move(name);
    record.appDirectory = std::move(folder);
    record.appName = std::move(app);
    record.versionDat = std::move(version);
    return record;
  }
  // Makes the parent folders first, because opening an output file does not create them. The path
  // is taken relative to Home().
  void Touch(const fs::path& relative) {
    fs::create_directories((Home() / relative).parent_path());
    std::ofstream(Home() / relative) << "1";
  }
};

// The files are added one step at a time, so each expectation depends on what the earlier steps
// left on disk.
TEST_F(ModuleInstalledTest, AModuleIsInstalledWhenItsApplicationOrItsVersionFileIsThere) {
  EXPECT_FALSE(IsModuleInstalled(L"RedErezad"));
  fs::create_directories(Home() / "RedErezad");
  EXPECT_FALSE(IsModuleInstalled(L"RedErezad")) << "the folder alone";
  // With folder and application both empty, the joined path would be the program folder itself,
  // which does exist. It must not be taken for an installed application.
  EXPECT_FALSE(IsModuleInstalled(L"orvashow")) << "a record naming no application finds no program folder";
  Touch("RedErezad/version.dat");
  EXPECT_TRUE(IsModuleInstalled(L"RedErezad")) << "the version file alone";
  // The version file is removed first, so that the application file alone has to give the next
  // answer.
  fs::remove(Home() / "RedErezad/version.dat");
  Touch("RedErezad/redErezad");
  EXPECT_TRUE(IsModuleInstalled(L"RedErezad"));
  Touch("increment_ver.dat");
  EXPECT_TRUE(IsModuleInstalled(L"orvashow"));
  EXPECT_FALSE(IsModuleInstalled(L"Panovue")) << "a module the list does not know";
}

// Subscribing to a missing module already asks the download manager for it, which is why the
// direct request that follows is refused. Null handlers are accepted, and Subscribe returns true
// both before and after the application file appears.
TEST_F(ModuleInstalledTest, AMissingModuleIsHandedToTheDownloadManagerOnce) {
  CModularDetection detector;
  EXPECT_TRUE(detector.Subscribe(nullptr, L"RedErezad", nullptr));
  EXPECT_FALSE(CModuleDownloadMgr::GetModuleDownloadMgr()->RequestModule(L"RedErezad")) << "asked for already";
  Touch("RedErezad/redErezad");
  EXPECT_TRUE(detector.Subscribe(nullptr, L"RedErezad", nullptr));
  // Another name is still accepted, so the refusal above belongs to the module and not to the
  // manager as a whole.
  EXPECT_TRUE(CModuleDownloadMgr::GetModuleDownloadMgr()->RequestModule(L"Panolesso"));
}

}  // namespace
}  // namespace orva::test
