// Resource packs through AddJob against the loopback platform: the archive's
// states, the download into the cache, the unpack into "<id>.pkg" by the zip
// helper, the failures, hostile archives, the ready limit and shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/respack/zv_cloud_res_pack_manager.h"
#include "core/thread/main_thread_queue.h"
#include "tests/cloud/cache/cache_test_world.h"
#include "tests/cloud/respack/test_archives.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {
namespace {

using State = cloudsim::LifecycleAssetsModule::ArchiveState;
using cloudsim::Reply;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ResPackTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    util::detail::MainThreadFuncQueue::Instance();
    m_user.userId = 42;
    PlatformHosts().lcHost = PlatformHosts().cdnCsHost = ServerHost();
    CZVCloudFileManager::GetInstance()->Initialize(m_engine.get());
    CZVCloudFileManager::GetInstance()->SetNotifyWindow(ReplyWindow());
    const std::filesystem::path unpaxo = RunFolder() / "bin" / "Unpaxo";
    if (std::filesystem::exists(unpaxo)) {
      std::filesystem::create_directories(Home() / "bin");
      std::filesystem::create_symlink(unpaxo, Home() / "bin" / "Unpaxo");
    }
  }
  void TearDown() override {
    m_packs.reset();
    CZVCloudFileManager::GetInstance()->CancelAllDownloads();
    CloudEngineTest::TearDown();
  }
  bool HasZipHelper() const { return std::filesystem::exists(Home() / "bin" / "Unpaxo"); }
  void StartPacks(std::chrono::milliseconds readyLimit = CZVCloudResPackManager::kReadyLimit) {
    m_packs = std::make_unique<CZVCloudResPackManager>(readyLimit);
    m_packs->Start();
  }
  bool Add(SCacheCaller& caller, const std::wstring& id, int32_t kind = 6) {
    return m_packs->AddJob({id, L"", 42, kind, &caller, false}, caller.Progress(), caller.Completion());
  }
  bool Ended(const SCacheCaller& caller) {
    return PumpUntil([&] { return caller.completions > 0; }, std::chrono::seconds(30));
  }
  std::filesystem::path QuestionFolder() const {
    return std::filesystem::path(WideToUtf8(GetZVCloudDirectory())) / "Question";
  }
  size_t Asked(const std::string& path) const { return m_server.RequestsTo(path).size(); }

  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  std::unique_ptr<CZVCloudResPackManager> m_packs;
};

TEST_F(ResPackTest, AnArchiveIsBuiltWaitedForDownloadedAndUnpackedBesideItsDownload) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  m_lifecycle.AddArchive("questions", "q1",
                         MakeZip(Root().string(), {{"item.json", "{\"q\":1}"}, {"media/pic.png", "png bytes"}}),
                         State::kUnpacked, 2);
  StartPacks();
  SCacheCaller caller;
  ASSERT_TRUE(Add(caller, L"q1"));
  ASSERT_TRUE(Ended(caller));
  ASSERT_EQ(caller.last.code, 0);
  EXPECT_EQ(caller.last.listener, &caller);
  EXPECT_EQ(Asked("/v0.6/questions/q1/archive"), 1u) << "one build request";
  EXPECT_EQ(Asked("/v0.6/questions/q1/archiveinfo"), 4u) << "unpack, pending twice, ready";
  EXPECT_EQ(m_server.RequestsTo("/v0.6/questions/q1/archiveinfo")[0].target, "/v0.6/questions/q1/archiveinfo?uid=42");
  const std::filesystem::path pkg = QuestionFolder() / "q1.pkg";
  EXPECT_EQ(WideToUtf8(caller.last.path), pkg.string());
  EXPECT_EQ(ReadFile(pkg / "item.json"), "{\"q\":1}");
  EXPECT_EQ(ReadFile(pkg / "media" / "pic.png"), "png bytes");
  EXPECT_TRUE(PumpUntil([&] { return m_packs->JobCount() == 0; })) << "a finished job goes";
}

TEST_F(ResPackTest, RefusedAndBrokenAnswersEndTheJobWithCodeOne) {
  StartPacks();
  m_lifecycle.AddArchive("questions", "broken", "", State::kError);
  SCacheCaller twoErrors;
  ASSERT_TRUE(Add(twoErrors, L"broken"));
  ASSERT_TRUE(Ended(twoErrors));
  EXPECT_EQ(twoErrors.last.code, 1);
  EXPECT_TRUE(twoErrors.last.path.empty());
  EXPECT_EQ(twoErrors.last.listener, &twoErrors);
  EXPECT_EQ(Asked("/v0.6/questions/broken/archiveinfo"), 2u);
  EXPECT_EQ(Asked("/v0.6/questions/broken/archive"), 1u) << "asked to build once, after the first error";

  const struct {
    const char* what;
    Reply reply;
  } answers[] = {
      {"an answer without a state", Reply::Json(R"({"code":"LC/RESOURCE_NOT_FOUND"})", 404)},
      {"no JSON", Reply::Json("<html>busy</html>")},
      {"a state that is no text", Reply::Json(R"({"archive_state":7})")},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.what);
    const std::wstring id = L"odd-" + std::to_wstring(&answer - answers);
    m_server.Script("GET", "/v0.6/coursewareobjects/" + WideToUtf8(id) + "/archiveinfo", answer.reply);
    SCacheCaller caller;
    ASSERT_TRUE(Add(caller, id, 7));
    ASSERT_TRUE(Ended(caller));
    EXPECT_EQ(caller.last.code, 1);
    EXPECT_EQ(caller.completions, 1);
  }
}

TEST_F(ResPackTest, HostileArchivesEndWithCodeOneAndWriteNothing) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  StartPacks();
  int index = 0;
  std::set<std::string> downloaded;
  for (const SHostileArchive& hostile : HostileArchives(Root().string())) {
    SCOPED_TRACE(hostile.what);
    const std::string id = "h" + std::to_string(index++);
    downloaded.insert(id);
    m_lifecycle.AddArchive("questions", id, hostile.bytes, State::kReady);
    SCacheCaller caller;
    ASSERT_TRUE(Add(caller, Utf8ToWide(id)));
    ASSERT_TRUE(Ended(caller));
    EXPECT_EQ(caller.last.code, 1);
    EXPECT_TRUE(caller.last.path.empty());
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(QuestionFolder())) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, downloaded) << "only the downloaded archives, each under its id";
    EXPECT_FALSE(std::filesystem::exists(Root() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/orva-absolute.txt"));
  }
}

TEST_F(ResPackTest, AJobNotReadyWithinTheLimitEndsWithCodeOne) {
  StartPacks(std::chrono::milliseconds(1500));
  m_lifecycle.AddArchive("ebooks", "slow", "never", State::kPending, 1000);
  SCacheCaller caller;
  ASSERT_TRUE(Add(caller, L"slow", 17));
  ASSERT_TRUE(Ended(caller));
  EXPECT_EQ(caller.last.code, 1);
  EXPECT_EQ(caller.last.listener, &caller);
  EXPECT_GE(Asked("/v0.6/ebooks/slow/archiveinfo"), 1u);
  EXPECT_TRUE(PumpUntil([&] { return m_packs->JobCount() == 0; }));
}

TEST_F(ResPackTest, OnlyPlainIdsOfArchivedKindsAreTakenAndShutdownJoinsTheWorkerAtOnce) {
  StartPacks();
  SCacheCaller caller;
  for (const wchar_t* id : {L"", L".", L"..", L"a/b", L"a\\b", L"c:", L"tab\tid"}) {
    EXPECT_FALSE(Add(caller, id)) << WideToUtf8(id);
  }
  EXPECT_FALSE(Add(caller, L"video", 2)) << "no archives of that kind";
  m_lifecycle.AddArchive("questions", "waiting", "x", State::kPending, 1000);
  ASSERT_TRUE(Add(caller, L"waiting"));
  EXPECT_FALSE(Add(caller, L"waiting")) << "one job per id";
  ASSERT_TRUE(PumpUntil([&] { return Asked("/v0.6/questions/waiting/archiveinfo") > 0; }));
  const auto before = std::chrono::steady_clock::now();
  m_packs->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  PumpUntil([&] { return caller.completions > 0; }, std::chrono::seconds(0));
}

}  // namespace
}  // namespace orva::test
