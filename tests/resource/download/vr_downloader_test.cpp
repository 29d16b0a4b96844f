// The VR downloader against the loopback cloud: a VR resource asks the
// platform for the asset's fresh address and fetches the file from there with
// the session the answer names (the file is refused without it), a VR course
// fetches its list address at once, and an answer that names no web address
// ends the download with status 10.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/text/string_convert.h"
#include "resource/download/vr_downloader.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test {
namespace {

constexpr const char* kSession = "s=1&v 2";

struct SFinal : IDownloadListener {
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override { ++progress; }
  void OnCompleted(const CDownloadResult& final) override {
    code = final.code;
    path = final.path;
    done = true;
  }
  void OnStateChanged(const CDownloadResult& state) override { states.push_back(state.code); }
  bool done = false;
  int code = -1;
  int progress = 0;
  std::wstring path;
  std::vector<int> states;
};

struct SOutcome {
  int code = -1;
  std::wstring path;
};

class VRDownloaderTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    PlatformHosts().cdnCsHost = PlatformHosts().csHost = PlatformHosts().lcHost = ServerHost();
    Cache()->Initialize(m_engine.get());
    Cache()->SetNotifyWindow(ReplyWindow());
    m_server.AddModule<cloudsim::ContentModule>(m_store);
    m_store->Put("/vr/cells.zip", m_package);
    m_store->Put("/vr/course.zip", m_package);
    // The resource's file goes only to the session the address answer named.
    m_server.ScriptWhen("GET", "/v0.1/download",
                        [](const cloudsim::RecordedRequest& request) {
                          return request.Query("path") == "/vr/cells.zip" && request.Query("session") != kSession;
                        },
                        cloudsim::Reply::Json(R"({"code":"CS/INVALID_SESSION"})", 403), 100);
  }
  void TearDown() override {
    Cache()->CancelAllDownloads();
    CloudEngineTest::TearDown();
  }
  static CZVCloudFileManager* Cache() { return CZVCloudFileManager::GetInstance(); }
  void AnswerAddress(const std::string& body) {
    m_server.Answer("GET", "/v0.6/assets/*/downloadurl", cloudsim::Reply::Json(body));
  }
  std::string AccessUrl() const { return m_server.Url("/v0.1/download?path=${ref-path}/vr/cells.zip"); }
  SOutcome Run(int kind, const std::wstring& identifier, const std::wstring& address = L"") {
    SFinal listener;
    auto* downloader = new CVRDownloader({identifier, L"Cells", address, L"", kind, 0});
    downloader->AddListener(&listener);
    downloader->Start();
    EXPECT_TRUE(PumpUntil([&] { return listener.done; }));
    return {listener.code, listener.path};
  }
  std::string m_package = std::string("PK\x03\x04", 4) + std::string(3000, 'v');
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
};

TEST_F(VRDownloaderTest, AResourceFetchesTheFreshAddressWithItsSessionAndIgnoresTheListAddress) {
  AnswerAddress(R"({"access_url":")" + AccessUrl() + R"(","session_id":")" + kSession + R"("})");
  const SOutcome final = Run(CVRDownloader::kFreshAddressKind, L"r1 ?#&", L"http://list.example/ignored.zip");
  ASSERT_EQ(final.code, 0) << final.path;
  std::ifstream saved(std::filesystem::path(final.path), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), m_package);
  const auto asked = m_server.RequestsTo("/v0.6/assets/r1 ?#&/downloadurl");
  ASSERT_EQ(asked.size(), 1u) << "the identifier is one coded segment";
  EXPECT_EQ(asked[0].target.substr(0, 33), "/v0.6/assets/r1%20%3F%23%26/downl");
  EXPECT_EQ(asked[0].Query("uid"), "0");
  EXPECT_EQ(asked[0].Query("key"), "source");
  const auto files = m_server.RequestsTo("/v0.1/download");
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.back().Query("session"), kSession) << "the session travels coded and arrives whole";
  EXPECT_TRUE(m_server.RequestsTo("/ignored.zip").empty());
}

TEST_F(VRDownloaderTest, ACourseFetchesItsListAddressAtOnce) {
  const SOutcome final = Run(27, L"course", L"${ref-path}/vr/course.zip");
  EXPECT_EQ(final.code, 0);
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/assets/course/downloadurl").empty());
  const auto files = m_server.RequestsTo("/v0.1/download");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].Query("path"), "/vr/course.zip");
}

TEST_F(VRDownloaderTest, AnAnswerThatNamesNoWebAddressEndsWithStatusTen) {
  const std::string file = "file:///etc/passwd";
  const std::pair<const char*, std::string> answers[] = {
      {"no session", R"({"access_url":")" + AccessUrl() + R"("})"},
      {"not JSON", "<html>busy</html>"},
      {"no access_url", R"({"session_id":"s"})"},
      {"a local file", R"({"access_url":")" + file + R"(","session_id":"s"})"},
      {"another scheme", R"({"access_url":"ftp://host/a.zip"})"},
  };
  for (const auto& [what, body] : answers) {
    SCOPED_TRACE(what);
    m_server.ClearRequests();
    AnswerAddress(body);
    const SOutcome final = Run(CVRDownloader::kFreshAddressKind, L"r1");
    EXPECT_NE(final.code, 0);
    if (std::string(what) == "no session") {
      const auto files = m_server.RequestsTo("/v0.1/download");
      ASSERT_EQ(files.size(), 1u);
      EXPECT_TRUE(files[0].query.count("session") == 0 || files[0].Query("session").empty());
    } else {
      EXPECT_EQ(final.code, kNotQueuedStatus);
      EXPECT_TRUE(m_server.RequestsTo("/v0.1/download").empty());
    }
  }
}

TEST_F(VRDownloaderTest, AFailedAddressRequestEndsWithStatusTen) {
  m_server.Answer("GET", "/v0.6/assets/*/downloadurl", cloudsim::Reply::Json(R"({"code":"LC/NOT_FOUND"})", 404));
  EXPECT_EQ(Run(CVRDownloader::kFreshAddressKind, L"r1").code, kNotQueuedStatus);
}

TEST_F(VRDownloaderTest, CancelWhileTheAddressIsAskedReportsStoppedAndEndsOnce) {
  m_server.Answer("GET", "/v0.6/assets/*/downloadurl",
                  cloudsim::Reply::Json(R"({"access_url":")" + AccessUrl() + R"("})").Slow(std::chrono::milliseconds(200)));
  SFinal listener;
  auto* downloader = new CVRDownloader({L"r1", L"Cells", L"", L"", CVRDownloader::kFreshAddressKind, 0});
  downloader->AddListener(&listener);
  ASSERT_TRUE(downloader->Start());
  downloader->Cancel();
  ASSERT_TRUE(PumpUntil([&] { return listener.done; }));
  EXPECT_EQ(listener.states, std::vector<int>{kTransferStopped});
  EXPECT_EQ(listener.code, kStoppedStatus);
  EXPECT_TRUE(m_server.RequestsTo("/v0.1/download").empty());
}

}  // namespace
}  // namespace orva::test
