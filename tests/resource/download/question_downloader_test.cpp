// The question and interactive-question downloaders over their archive
// services against the loopback platform: the package comes back unpacked
// under either kind; a stop silences the job and ends the download once; a
// pause while the platform still packs the question announces nothing and a
// resume fetches it all the same; a download that cannot be queued ends at
// once; one without an identifier ignores the teacher's buttons; a retry
// keeps all but the version.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/settings/app_settings.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "core/text/string_convert.h"
#include "resource/download/asset_downloader.h"
#include "resource/download/question_downloader.h"
#include "resource/handler/invoke_paramer.h"
#include "tests/resource/download/download_fixture.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

using State = cloudsim::LifecycleAssetsModule::ArchiveState;

struct SFinal : SListener {
  CDownloadResult final;
  bool ended = false;
  void OnCompleted(const CDownloadResult& result) override {
    final = result;
    ended = true;
    SListener::OnCompleted(result);
  }
};

struct SKind {
  const char* name;
  const char* collection;
  int kind;
  CQuestionDownloader* (*make)(const std::wstring& identifier);
};

const SKind kKinds[] = {
    {"question", "questions", 6,
     [](const std::wstring& id) { return new CQuestionDownloader(id, L"Magnets", L"2024-05-01"); }},
    {"interactive question", "coursewareobjects", 7,
     [](const std::wstring& id) -> CQuestionDownloader* { return new CInteractQuestionDownloader(id, L"Magnets", L"2024-05-01"); }},
};

class QuestionDownloadTest : public AssetDownloadTest {
 protected:
  void SetUp() override {
    AssetDownloadTest::SetUp();
    m_user.userId = 5;
    m_server.AddModule<cloudsim::ContentModule>(m_store);
    std::filesystem::create_directories(Home() / "bin");
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
    CZVCloudQuestionManager::GetInstance()->Start();
    CZVCloudCoursewareObjectsManager::GetInstance()->Start();
  }
  void TearDown() override {
    CZVCloudQuestionManager::GetInstance()->Stop();
    CZVCloudCoursewareObjectsManager::GetInstance()->Stop();
    AssetDownloadTest::TearDown();
  }
  CQuestionDownloader* Started(const SKind& kind, const std::string& id, SListener& listener) {
    CQuestionDownloader* downloader = kind.make(Utf8ToWide(id));
    downloader->AddListener(&listener);
    EXPECT_TRUE(downloader->Start());
    return downloader;
  }
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
};

TEST_F(QuestionDownloadTest, EitherKindComesBackAsTheUnpackedPackagesFolder) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string id = std::string(kind.collection) + "-ready";
    m_lifecycle.AddArchive(kind.collection, id, CRawZip::Of({{"main.xml", "<q/>"}}), State::kReady);
    SFinal listener;
    CQuestionDownloader* downloader = Started(kind, id, listener);
    EXPECT_EQ(downloader->GetKind(), kind.kind);
    EXPECT_EQ(downloader->GetIdentifier(), Utf8ToWide(id));
    ASSERT_TRUE(PumpUntil([&] { return listener.ended; }));
    EXPECT_EQ(listener.final.code, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(listener.final.path) / "main.xml"))
        << "the result names " << WideToUtf8(listener.final.path);
  }
}

TEST_F(QuestionDownloadTest, AStopWhileThePlatformPacksEndsTheDownloadOnceAndNothingFollows) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string id = std::string(kind.collection) + "-packing";
    m_lifecycle.AddArchive(kind.collection, id, CRawZip::Of({{"main.xml", "<q/>"}}), State::kPending, 1000);
    SFinal listener;
    CQuestionDownloader* downloader = Started(kind, id, listener);
    ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.6/" + std::string(kind.collection) + "/" + id + "/archiveinfo").empty(); }));
    downloader->Cancel();
    ASSERT_TRUE(listener.ended);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"state 3", "failed"}));
    EXPECT_EQ(listener.final.code, kStoppedStatus);
    // The next passes of the service find no job of it to poll.
    const size_t asked = m_server.RequestsTo("/v0.6/" + std::string(kind.collection) + "/" + id + "/archiveinfo").size();
    ASSERT_TRUE(PumpUntil([&] {
      return (kind.kind == 6 ? CZVCloudQuestionManager::GetInstance()->JobCount()
                             : CZVCloudCoursewareObjectsManager::GetInstance()->JobCount()) == 0;
    }));
    EXPECT_LE(m_server.RequestsTo("/v0.6/" + std::string(kind.collection) + "/" + id + "/archiveinfo").size(), asked + 1);
    EXPECT_EQ(listener.heard.size(), 2u);
  }
}

TEST_F(QuestionDownloadTest, AnArchiveThePlatformNeverFinishesEndsTheDownloadAtItsBoundAndItsJobGoes) {
  GetAppSettings()->WriteString(setting::kQuestionArchiveLimitSeconds, L"1");
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string id = std::string(kind.collection) + "-never";
    m_lifecycle.AddArchive(kind.collection, id, CRawZip::Of({{"main.xml", "<q/>"}}), State::kPending, 100000);
    SFinal listener;
    Started(kind, id, listener);
    ASSERT_TRUE(PumpUntil([&] { return listener.ended; }, std::chrono::seconds(20)));
    EXPECT_EQ(listener.final.code, kNotQueuedStatus);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(PumpUntil([&] {
      return (kind.kind == 6 ? CZVCloudQuestionManager::GetInstance()->JobCount()
                             : CZVCloudCoursewareObjectsManager::GetInstance()->JobCount()) == 0;
    })) << "the job is not polled any more";
  }
}

TEST_F(QuestionDownloadTest, APauseWhileThePlatformPacksAnnouncesNothingAndTheResumeStillFetchesThePackage) {
  const SKind& kind = kKinds[0];
  m_lifecycle.AddArchive(kind.collection, "q-slow", CRawZip::Of({{"main.xml", "<q/>"}}), State::kPending, 3);
  SFinal listener;
  CQuestionDownloader* downloader = Started(kind, "q-slow", listener);
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.6/questions/q-slow/archiveinfo").empty(); }));
  downloader->Pause();
  EXPECT_TRUE(listener.heard.empty()) << listener.heard.front();
  downloader->Resume();
  ASSERT_TRUE(PumpUntil([&] { return listener.ended; }));
  EXPECT_EQ(listener.heard.front(), "state 2");
  EXPECT_EQ(listener.final.code, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(listener.final.path) / "main.xml"));
}

TEST_F(QuestionDownloadTest, ADownloaderAttachedToTheRunningJobOfItsQuestionHearsItsEndAndWithoutOneStartsNothing) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string id = std::string(kind.collection) + "-shared";
    m_lifecycle.AddArchive(kind.collection, id, CRawZip::Of({{"main.xml", "<q/>"}}), State::kPending, 3);
    SFinal first;
    Started(kind, id, first);
    SFinal second;
    CQuestionDownloader* attached = kind.make(Utf8ToWide(id));
    attached->AddListener(&second);
    ASSERT_TRUE(attached->AttachToJob());
    ASSERT_TRUE(PumpUntil([&] { return first.ended && second.ended; }));
    EXPECT_EQ(second.final.code, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(second.final.path) / "main.xml"))
        << "the attached downloader heard " << WideToUtf8(second.final.path);

    std::unique_ptr<CQuestionDownloader> alone(kind.make(L"nothing-runs"));
    EXPECT_FALSE(alone->AttachToJob());
    EXPECT_EQ(m_server.RequestsTo("/v0.6/" + std::string(kind.collection) + "/nothing-runs/archiveinfo").size(), 0u);
  }
}

TEST_F(QuestionDownloadTest, AnUnqueuedDownloadEndsAtOnceWithItsParametersAndOneWithoutIdentifierIgnoresTheButtons) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    SFinal refused;
    auto* parameters = new CInvokeParamer;
    CQuestionDownloader* downloader = kind.make(L"../escape");
    downloader->SetParameters(parameters);
    downloader->AddListener(&refused);
    EXPECT_FALSE(downloader->Start());
    ASSERT_TRUE(refused.ended);
    EXPECT_EQ(refused.final.code, kNotQueuedStatus);
    EXPECT_EQ(refused.final.listener, parameters);
    delete parameters;

    SFinal unnamed;
    std::unique_ptr<CQuestionDownloader> nameless(kind.make(L""));
    nameless->AddListener(&unnamed);
    nameless->Cancel();
    nameless->Pause();
    nameless->Resume();
    EXPECT_TRUE(unnamed.heard.empty());
  }
}

TEST_F(QuestionDownloadTest, ARetryKeepsTheIdentifierTitleAndAccessButNoVersion) {
  for (const SKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<CQuestionDownloader> original(kind.make(L"q-copy"));
    original->SetAccessLevel(1);
    std::unique_ptr<CQuestionDownloader> copy(dynamic_cast<CQuestionDownloader*>(original->Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), kind.kind);
    EXPECT_EQ(copy->GetIdentifier(), L"q-copy");
    EXPECT_EQ(copy->GetTitle(), L"Magnets");
    EXPECT_EQ(copy->GetAccessLevel(), 1);
    EXPECT_EQ(copy->GetMd5(), L"");
    EXPECT_EQ(original->GetMd5(), L"2024-05-01");
  }
}

}  // namespace
}  // namespace orva::test
