// Question and courseware-object archives through their managers against the
// loopback platform: the archive's states, the packing request, the download
// into the cache and the unpack into "<guid>.pkg", failures reported once,
// reuse by tag, a second caller joining the job, cancel, pause and resume.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "tests/cloud/archive/archive_world.h"
#include "tests/cloud/cache/cache_test_world.h"
#include "tests/cloud/respack/test_archives.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using State = cloudsim::LifecycleAssetsModule::ArchiveState;
using cloudsim::Reply;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Noise(size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

class ArchiveDownloadTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    OpenArchiveWorld(m_engine.get(), ReplyWindow(), ServerHost(), Home());
    m_questions.Start();
    m_objects.Start();
  }
  void TearDown() override {
    m_questions.Stop();
    m_objects.Stop();
    CZVCloudFileManager::GetInstance()->CancelAllDownloads();
    CloudEngineTest::TearDown();
  }
  bool HasZipHelper() const { return orva::test::HasZipHelper(Home()); }
  bool Fetch(CZVCloudArchiveManager& manager, SCacheCaller& caller, const std::wstring& guid,
             const std::wstring& tag = L"") {
    return manager.Download(guid, 0, caller.Completion(), caller.Progress(), &caller, tag);
  }
  bool Ended(const SCacheCaller& caller) {
    return PumpUntil([&] { return caller.completions > 0; }, std::chrono::seconds(30));
  }
  bool Dropped(const CZVCloudArchiveManager& manager) {
    return PumpUntil([&] { return manager.JobCount() == 0; }, std::chrono::seconds(30));
  }
  fs::path QuestionFolder() const { return fs::path(WideToUtf8(GetZVCloudDirectory())) / "Question"; }
  size_t Asked(const std::string& path) const { return m_server.RequestsTo(path).size(); }
  std::string Zip(const std::string& text) { return MakeZip(Root().string(), {{"main.xml", text}}); }

  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  CZVCloudArchiveManager m_questions{kQuestionArchives};
  CZVCloudArchiveManager m_objects{kCoursewareObjectArchives};
};

TEST_F(ArchiveDownloadTest, ThreePendingAnswersAskForTheArchiveOnceAndTheReadyArchiveIsUnpackedOnce) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  m_lifecycle.AddArchive("questions", "q1", Zip("<q/>"), State::kPending, 3);
  SCacheCaller caller;
  ASSERT_TRUE(Fetch(m_questions, caller, L"q1"));
  ASSERT_TRUE(Ended(caller));
  ASSERT_EQ(caller.last.code, 0);
  EXPECT_EQ(caller.last.listener, &caller);
  const fs::path pkg = QuestionFolder() / "q1.pkg";
  EXPECT_EQ(WideToUtf8(caller.last.path), pkg.string());
  EXPECT_EQ(ReadFile(pkg / "main.xml"), "<q/>");
  std::vector<std::string> order;
  for (const auto& request : m_server.Requests()) {
    if (request.path.find("/v0.6/questions/q1/") == 0) order.push_back(request.method + " " + request.path);
  }
  const std::string info = "GET /v0.6/questions/q1/archiveinfo";
  EXPECT_EQ(order, (std::vector<std::string>{info, info, info, "POST /v0.6/questions/q1/archive", info}));
  EXPECT_EQ(m_server.RequestsTo("/v0.1/download").size(), 1u);
  EXPECT_TRUE(Dropped(m_questions));
  EXPECT_EQ(caller.completions, 1);
}

TEST_F(ArchiveDownloadTest, ArchivesOfTwoGuidsAreDownloadedIntoFilesOfTheirOwn) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  m_lifecycle.AddArchive("questions", "a1", Zip("<a/>"), State::kReady);
  m_lifecycle.AddArchive("questions", "b1", Zip("<b/>"), State::kReady);
  SCacheCaller first, second;
  ASSERT_TRUE(Fetch(m_questions, first, L"a1"));
  ASSERT_TRUE(Fetch(m_questions, second, L"b1"));
  ASSERT_TRUE(Ended(first));
  ASSERT_TRUE(Ended(second));
  ASSERT_EQ(first.last.code, 0);
  ASSERT_EQ(second.last.code, 0);
  EXPECT_EQ(ReadFile(QuestionFolder() / "a1.pkg" / "main.xml"), "<a/>");
  EXPECT_EQ(ReadFile(QuestionFolder() / "b1.pkg" / "main.xml"), "<b/>");
  EXPECT_TRUE(fs::exists(QuestionFolder() / "a1"));
  EXPECT_TRUE(fs::exists(QuestionFolder() / "b1"));
}

TEST_F(ArchiveDownloadTest, AnArchiveToBePackedIsAskedForAtOnce) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  m_lifecycle.AddArchive("coursewareobjects", "o1", Zip("<o/>"), State::kUnpacked, 0);
  SCacheCaller caller;
  ASSERT_TRUE(Fetch(m_objects, caller, L"o1"));
  ASSERT_TRUE(Ended(caller));
  ASSERT_EQ(caller.last.code, 0);
  const auto requests = m_server.Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/v0.6/coursewareobjects/o1/archiveinfo");
  EXPECT_EQ(requests[1].method + " " + requests[1].path, "POST /v0.6/coursewareobjects/o1/archive");
  EXPECT_EQ(Asked("/v0.6/coursewareobjects/o1/archive"), 1u);
  EXPECT_EQ(ReadFile(fs::path(WideToUtf8(caller.last.path)) / "main.xml"), "<o/>");
}

TEST_F(ArchiveDownloadTest, EveryFailedAnswerIsReportedOnceAndEndsTheJob) {
  const struct {
    const char* what;
    Reply reply;
  } answers[] = {
      {"the archive is in error", Reply::Json(R"({"archive_state":"error"})")},
      {"a refusal with a code", Reply::Json(R"({"code":"LC/RESOURCE_NOT_FOUND"})", 404)},
      {"neither a state nor a code", Reply::Json(R"({"message":"busy"})")},
      {"no JSON", Reply::Json("<html>busy</html>")},
      {"a state that is no text", Reply::Json(R"({"archive_state":7})")},
      {"an answer that is no object", Reply::Json(R"(["ready"])")},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.what);
    const std::string guid = "f" + std::to_string(&answer - answers);
    m_server.Script("GET", "/v0.6/questions/" + guid + "/archiveinfo", answer.reply, 5);
    SCacheCaller caller;
    ASSERT_TRUE(Fetch(m_questions, caller, Utf8ToWide(guid)));
    ASSERT_TRUE(Ended(caller));
    ASSERT_TRUE(Dropped(m_questions));
    EXPECT_EQ(caller.completions, 1);
    EXPECT_EQ(caller.last.code, 1);
    EXPECT_TRUE(caller.last.path.empty());
    EXPECT_EQ(caller.last.listener, &caller);
    EXPECT_EQ(Asked("/v0.6/questions/" + guid + "/archiveinfo"), 1u);
  }
}

TEST_F(ArchiveDownloadTest, AFailedTransferOfTheArchiveIsOneFailureWithoutAPackage) {
  m_lifecycle.AddArchive("questions", "lost", Zip("x"), State::kReady);
  m_server.Script("GET", "/v0.1/download", Reply::Json(R"({"code":"CS/DOWNLOAD_DENTRY_NOT_FOUND"})", 404), 3);
  SCacheCaller caller;
  ASSERT_TRUE(Fetch(m_questions, caller, L"lost"));
  ASSERT_TRUE(Ended(caller));
  ASSERT_TRUE(Dropped(m_questions));
  EXPECT_EQ(caller.completions, 1);
  EXPECT_NE(caller.last.code, 0);
  EXPECT_FALSE(fs::exists(QuestionFolder() / "lost.pkg"));
}

TEST_F(ArchiveDownloadTest, ACachedArchiveIsReusedOnlyForTheSameTag) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  m_lifecycle.AddArchive("questions", "t1", Zip("v1"), State::kReady);
  SCacheCaller first;
  ASSERT_TRUE(Fetch(m_questions, first, L"t1", L"2024-05-01"));
  ASSERT_TRUE(Ended(first));
  ASSERT_EQ(first.last.code, 0);
  ASSERT_TRUE(Dropped(m_questions));
  fs::remove_all(QuestionFolder() / "t1.pkg");
  const size_t asked = Asked("/v0.6/questions/t1/archiveinfo");

  SCacheCaller same;
  ASSERT_TRUE(Fetch(m_questions, same, L"t1", L"2024-05-01"));
  EXPECT_EQ(same.completions, 1) << "reported inside the call";
  EXPECT_EQ(same.last.code, 0);
  EXPECT_FLOAT_EQ(same.last.progress, 1.0f);
  EXPECT_GT(same.last.total, 0);
  EXPECT_EQ(same.last.listener, &same);
  EXPECT_EQ(ReadFile(QuestionFolder() / "t1.pkg" / "main.xml"), "v1");
  EXPECT_EQ(m_questions.JobCount(), 0u);

  for (const wchar_t* tag : {L"2024-06-01", L""}) {
    SCOPED_TRACE(WideToUtf8(tag));
    SCacheCaller other;
    ASSERT_TRUE(Fetch(m_questions, other, L"t1", tag));
    EXPECT_EQ(other.completions, 0);
    ASSERT_TRUE(Ended(other));
    EXPECT_EQ(other.last.code, 0);
    EXPECT_GT(Asked("/v0.6/questions/t1/archiveinfo"), asked) << "fetched again";
  }
}

TEST_F(ArchiveDownloadTest, ASecondCallerJoinsTheRunningJobAndBothHearItsEndOnce) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  m_lifecycle.AddArchive("questions", "j1", Zip("joined"), State::kPending, 2);
  SCacheCaller first;
  SCacheCaller second;
  ASSERT_TRUE(Fetch(m_questions, first, L"j1"));
  ASSERT_TRUE(PumpUntil([&] { return Asked("/v0.6/questions/j1/archiveinfo") > 0; }));
  ASSERT_TRUE(Fetch(m_questions, second, L"j1"));
  EXPECT_EQ(m_questions.JobCount(), 1u);
  ASSERT_TRUE(Ended(first));
  ASSERT_TRUE(Ended(second));
  ASSERT_TRUE(Dropped(m_questions));
  EXPECT_EQ(first.completions, 1);
  EXPECT_EQ(second.completions, 1);
  EXPECT_EQ(first.last.listener, &first);
  EXPECT_EQ(second.last.listener, &second);
  EXPECT_EQ(first.last.path, second.last.path);
  EXPECT_EQ(m_server.RequestsTo("/v0.1/download").size(), 1u);
}

TEST_F(ArchiveDownloadTest, ACancelledOrEarlyPausedJobEndsSilently) {
  m_lifecycle.AddArchive("questions", "c1", "x", State::kPending, 1000);
  m_lifecycle.AddArchive("questions", "p1", "x", State::kPending, 1000);
  SCacheCaller cancelled;
  SCacheCaller paused;
  ASSERT_TRUE(Fetch(m_questions, cancelled, L"c1"));
  ASSERT_TRUE(Fetch(m_questions, paused, L"p1"));
  ASSERT_TRUE(PumpUntil([&] { return Asked("/v0.6/questions/c1/archiveinfo") > 1 &&
                                     Asked("/v0.6/questions/p1/archiveinfo") > 1; }));
  EXPECT_EQ(m_questions.CancelJob(L"c1"), 1);
  EXPECT_EQ(m_questions.PauseJob(L"p1", paused.Completion()), 1);
  ASSERT_TRUE(Dropped(m_questions));
  EXPECT_EQ(m_questions.ResumeJob(L"p1"), 1);
  EXPECT_EQ(m_questions.JobCount(), 0u) << "an early pause leaves nothing to resume";
  EXPECT_EQ(cancelled.completions + paused.completions + paused.paused, 0);
}

TEST_F(ArchiveDownloadTest, AJobPausedDuringItsDownloadResumesAndUnpacks) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  const std::string noise = Noise(600 * 1024);
  const std::string zip = MakeZip(Root().string(), {{"big.bin", noise}});
  m_lifecycle.AddArchive("questions", "big", zip, State::kReady);
  m_server.Script("GET", "/v0.1/download", Reply::Bytes(zip).Slow(std::chrono::milliseconds(2)));
  SCacheCaller caller;
  ASSERT_TRUE(Fetch(m_questions, caller, L"big"));
  ASSERT_TRUE(PumpUntil([&] { return !caller.progress.empty() && caller.progress.back() > 0.2f; }));
  m_questions.PauseJob(L"big", MakeHttpDelegate(&caller, &SCacheCaller::OnPaused));
  ASSERT_TRUE(PumpUntil([&] { return caller.paused == 1; }));
  EXPECT_EQ(caller.completions, 0);
  EXPECT_EQ(m_questions.JobCount(), 1u) << "a paused job is kept";
  m_questions.ResumeJob(L"big");
  ASSERT_TRUE(Ended(caller));
  ASSERT_EQ(caller.last.code, 0);
  EXPECT_TRUE(ReadFile(QuestionFolder() / "big.pkg" / "big.bin") == noise);
  EXPECT_EQ(caller.completions, 1);
  EXPECT_EQ(m_server.RequestsTo("/v0.1/download").size(), 2u);
}

TEST_F(ArchiveDownloadTest, AHostileArchiveIsOneFailureAndWritesNothingOutsideItsPackage) {
  if (!HasZipHelper()) GTEST_SKIP() << "the zip helper bin/Unpaxo is not built here";
  int index = 0;
  for (const SHostileArchive& hostile : HostileArchives(Root().string())) {
    SCOPED_TRACE(hostile.what);
    const std::string guid = "h" + std::to_string(index++);
    m_lifecycle.AddArchive("questions", guid, hostile.bytes, State::kReady);
    SCacheCaller caller;
    ASSERT_TRUE(Fetch(m_questions, caller, Utf8ToWide(guid)));
    ASSERT_TRUE(Ended(caller));
    EXPECT_EQ(caller.completions, 1);
    EXPECT_EQ(caller.last.code, 1);
    EXPECT_TRUE(caller.last.path.empty());
    EXPECT_FALSE(fs::exists(QuestionFolder() / (guid + ".pkg")));
    EXPECT_FALSE(fs::exists(Root() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/orva-absolute.txt"));
  }
}

TEST_F(ArchiveDownloadTest, OnlyPlainGuidsAreTakenAndStopJoinsTheWorkerAtOnce) {
  SCacheCaller caller;
  for (const wchar_t* guid : {L"", L"..", L"a/b", L"a\\b"}) {
    EXPECT_FALSE(Fetch(m_questions, caller, guid)) << WideToUtf8(guid);
  }
  m_lifecycle.AddArchive("questions", "w", "x", State::kPending, 1000);
  ASSERT_TRUE(Fetch(m_questions, caller, L"w"));
  ASSERT_TRUE(PumpUntil([&] { return Asked("/v0.6/questions/w/archiveinfo") > 0; }));
  const auto before = std::chrono::steady_clock::now();
  m_questions.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

}  // namespace
}  // namespace orva::test
