// The cache entry points by kind, their cancels, and the drive's file
// operations, against the program's cache manager and the loopback cloud.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/download/cloud_download.h"
#include "cloud/download/content_file_operations.h"
#include "cloud/platform_host_settings.h"
#include "tests/cloud/cache/cache_test_world.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/search_module.h"

namespace orva::test {
namespace {

using cloudsim::Reply;

using SCaller = SCacheCaller;

class CloudDownloadTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    PlatformHosts().cdnCsHost = PlatformHosts().csHost = PlatformHosts().searchHost = ServerHost();
    Cache()->Initialize(m_engine.get());
    Cache()->SetNotifyWindow(ReplyWindow());
  }
  void TearDown() override {
    Cache()->CancelAllDownloads();
    CloudEngineTest::TearDown();
  }
  static CZVCloudFileManager* Cache() { return CZVCloudFileManager::GetInstance(); }
  std::wstring OnServer(const std::string& path) const { return Utf8ToWide(m_server.Url(path)); }
  bool Finished(const SCaller& caller) { return PumpUntil([&] { return caller.completions > 0; }); }

  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  cloudsim::SearchModule& m_sessions = m_server.AddModule<cloudsim::SearchModule>(m_store);
};

TEST_F(CloudDownloadTest, EveryKindLandsInItsCacheFolder) {
  for (const char* path : {"/v/clip.mp4", "/i/pic.png", "/f/movie.swf", "/s/song.mp3", "/q/item.json", "/z/c.zvp",
                           "/m/model.fbx", "/vr/room.zip", "/e/book.pdf", "/e/pic.png", "/y/pic.jpg",
                           "/icons/me.png", "/fonts/Kai.ttf"}) {
    m_store->Put(path, std::string("bytes of ") + path);
  }
  const struct {
    int32_t kind;
    std::wstring address;
    std::wstring nameKey;
    int32_t pixelSize;
    std::string landsAt;  // the end of the local path
  } cases[] = {
      {2, L"${ref-path}/v/clip.mp4", L"", 0, "ZVCloud/Video/clip.mp4"},
      {3, L"${ref-path}/i/pic.png", L"g1", 240, "ZVCloud/Image/pic_g1_240.png"},
      {4, L"${ref-path}/f/movie.swf", L"", 0, "ZVCloud/Flash/movie.swf"},
      {5, L"${ref-path}/s/song.mp3", L"", 0, "ZVCloud/Volume/song.mp3"},
      {6, OnServer("/v0.1/static/q/item.json"), L"q1", 0, "ZVCloud/Question/item.json"},
      {7, OnServer("/v0.1/static/q/item.json"), L"q2", 0, "ZVCloud/Question/item.json"},
      {8, L"${ref-path}/i/pic.png", L"g2", 0, "ZVCloud/Image/pic_g2_0.png"},
      {9, L"${ref-path}/z/c.zvp", L"guid7", 0, "ZVCloud/ZvpCourse/guid7/c.zvp"},
      {10, L"/m/model.fbx", L"", 0, "ZVCloud/3DResource/model.fbx"},
      {12, L"${ref-path}/vr/room.zip", L"", 0, "ZVCloud/VRResource/room.zip"},
      {21, L"${ref-path}/vr/room.zip", L"", 0, "ZVCloud/VRResource/room.zip"},
      {27, L"${ref-path}/vr/room.zip", L"", 0, "ZVCloud/VRResource/room.zip"},
      {17, OnServer("/v0.1/static/e/book.pdf"), L"b1", 0, "ZVCloud/EBook/book.pdf"},
      {19, L"/e/book.pdf", L"b1", 0, "ZVCloud/EBook/b1_book.pdf"},
      {20, L"/e/pic.png", L"b1", 320, "ZVCloud/EBook/b1.pkg/resources/pic_320.png"},
      {29, OnServer("/v0.1/static/y/pic.jpg"), L"g", 80, "ZVCloud/Image/pic_80.png"},
      {34, OnServer("/v0.1/static/icons/me.png"), L"42", 0, "ZVCloud/HeadIcon/42_me.png"},
      {36, OnServer("/v0.1/static/fonts/Kai.ttf"), L"", 0, "data/fonts/Kai.ttf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SCaller caller;
    const SCloudResource resource{c.address, c.nameKey, L"", c.kind, c.pixelSize, &caller, L""};
    ASSERT_NE(ZVCloudDownloadResource(caller.Progress(), caller.Completion(), resource), 0u);
    ASSERT_TRUE(Finished(caller));
    EXPECT_EQ(caller.last.code, 0);
    EXPECT_EQ(caller.last.listener, &caller);
    EXPECT_TRUE(WideToUtf8(caller.last.path).ends_with(c.landsAt)) << WideToUtf8(caller.last.path);
    if (c.kind == 8) {
      EXPECT_EQ(caller.progress.size() + caller.queueNotices, 0u) << "kind 8 never reports progress";
    }
  }
}

TEST_F(CloudDownloadTest, TheCacheFormRefusesTheKindsOnlyTheFullFormHasAndUnknownKinds) {
  m_store->Put("/v/clip.mp4", "clip");
  for (int32_t kind : {29, 34, 36, 1, 11, 13, 18, 22, 28, 35, 37, 0, -1}) {
    SCaller caller;
    EXPECT_EQ(ZVCloudDownloadResourceToCache(caller.Completion(), {OnServer("/v0.1/static/x.png"), L"k", L"", kind, 80,
                                                                   &caller, L""}),
              0u)
        << kind;
  }
  for (int32_t kind : {1, 11, 13, 18, 22, 28, 35, 37}) {
    SCaller caller;
    EXPECT_EQ(ZVCloudDownloadResource(caller.Progress(), caller.Completion(),
                                      {L"${ref-path}/v/clip.mp4", L"", L"", kind, 0, &caller, L""}),
              0u)
        << kind;
  }
  EXPECT_TRUE(m_server.Requests().empty());
  SCaller cached;
  ASSERT_NE(ZVCloudDownloadResourceToCache(cached.Completion(), {L"${ref-path}/v/clip.mp4", L"", L"", 2, 0, &cached, L""}),
            0u);
  ASSERT_TRUE(Finished(cached));
  EXPECT_EQ(cached.last.code, 0);
}

TEST_F(CloudDownloadTest, ACancelDetachesOneCallerOrEndsTheDownload) {
  m_store->Put("/v/slow.mp4", std::string(200000, 's'));
  CHttpDelegateStatic none(nullptr);
  SCaller unknown;
  const auto detach = unknown.Completion();
  EXPECT_EQ(ZVCloudCancelDownload(123456, nullptr, &detach), 1) << "detaching from an unknown id";
  EXPECT_EQ(ZVCloudCancelDownload(123456, &none, nullptr), 1) << "an empty delegate is none: the engine's answer";

  const SCloudResource slow{L"${ref-path}/v/slow.mp4", L"", L"", 2, 0, nullptr, L""};
  m_server.Script("GET", "/v0.1/download", Reply::Bytes(std::string(200000, 's')).Slow(std::chrono::milliseconds(5)),
                  2);
  SCaller leaving;
  SCaller staying;
  const uint32_t shared = ZVCloudDownloadResource(leaving.Progress(), leaving.Completion(), slow);
  ASSERT_NE(shared, 0u);
  ASSERT_EQ(ZVCloudDownloadResource(staying.Progress(), staying.Completion(), slow), shared) << "one download";
  const auto leavingDone = leaving.Completion();
  EXPECT_EQ(ZVCloudCancelDownload(shared, nullptr, &leavingDone), 1);
  ASSERT_TRUE(Finished(staying));
  EXPECT_EQ(leaving.completions, 0);

  SCaller ended;
  const uint32_t running = ZVCloudDownloadResource(ended.Progress(), ended.Completion(),
                                                   {L"${ref-path}/v/slow.mp4", L"", L"", 5, 0, nullptr, L""});
  ASSERT_NE(running, 0u);
  EXPECT_EQ(ZVCloudCancelDownload(running, nullptr, nullptr), 1);
  SCaller later;
  m_store->Put("/s/after.mp3", "after");
  ASSERT_NE(ZVCloudDownloadResource(later.Progress(), later.Completion(),
                                    {L"${ref-path}/s/after.mp3", L"", L"", 5, 0, nullptr, L""}),
            0u);
  ASSERT_TRUE(Finished(later));
  EXPECT_EQ(ended.completions, 0);
}

TEST_F(CloudDownloadTest, DriveOperationsCarryNamesAndSessionsEncoded) {
  const std::string session = m_store->OpenSession("/drive");
  m_store->Put("/drive/a b&c?.png", "to delete");
  m_store->Put("/drive/x y#1.png", "to rename");
  SCaller deleted;
  ASSERT_NE(ZVCloudDeleteStaticFile(deleted.Completion(), L"/drive/a b&c?.png", Utf8ToWide(session), nullptr), 0u);
  ASSERT_TRUE(Finished(deleted));
  EXPECT_FALSE(m_store->ByPath("/drive/a b&c?.png").has_value());
  ASSERT_EQ(m_server.Requests().size(), 1u);
  EXPECT_EQ(m_server.Requests()[0].method, "DELETE");
  EXPECT_EQ(m_server.Requests()[0].target, "/v0.1/static//drive/a%20b%26c%3F.png?session=" + session);

  m_server.ClearRequests();
  SCaller renamed;
  ASSERT_NE(ZVCloudRenameDentry(renamed.Completion(), L"/drive/x y#1.png", L"z&w.png", Utf8ToWide(session), nullptr),
            0u);
  ASSERT_TRUE(Finished(renamed));
  EXPECT_TRUE(m_store->ByPath("/drive/z&w.png").has_value());
  ASSERT_EQ(m_server.Requests().size(), 1u);
  const auto rename = m_server.Requests()[0];
  EXPECT_EQ(rename.method, "PUT");
  EXPECT_EQ(rename.target, "/v0.1/dentries/actions/rename?session=" + session);
  EXPECT_EQ(rename.body, "{\"name\":\"z&w.png\",\"path\":\"/drive/x y#1.png\"}\n");
  EXPECT_EQ(rename.Header("Content-Type"), "application/json");

  // A session cannot add a parameter; an address past 1023 characters queues nothing.
  m_server.ClearRequests();
  SCaller refused;
  ASSERT_NE(ZVCloudDeleteStaticFile(refused.Completion(), L"/drive/gone.png", L"s&admin=1", nullptr), 0u);
  ASSERT_TRUE(Finished(refused));
  ASSERT_EQ(m_server.Requests().size(), 1u);
  EXPECT_EQ(m_server.Requests()[0].Query("session"), "s&admin=1");
  EXPECT_EQ(ZVCloudDeleteStaticFile(refused.Completion(), L"/" + std::wstring(1010, L'n'), L"s", nullptr), 0u);
  EXPECT_EQ(ZVCloudRenameDentry(refused.Completion(), L"/p", L"n", std::wstring(990, L'&'), nullptr), 0u);
  EXPECT_EQ(m_server.Requests().size(), 1u);
}

TEST_F(CloudDownloadTest, AVisitorSessionIsAskedForAPathWithoutCredentials) {
  SCaller caller;
  ASSERT_NE(ZVCloudRequestVisitorSession(caller.Completion(), L"/ppt_message/ppt", &caller), 0u);
  ASSERT_TRUE(Finished(caller));
  EXPECT_EQ(caller.last.code, 0);
  EXPECT_EQ(caller.last.listener, &caller);
  const auto asked = m_server.RequestsTo("/v0.1/visitor/fsession");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].method, "POST");
  EXPECT_EQ(asked[0].body, "{\"path\":\"/ppt_message/ppt\"}\n");
  EXPECT_EQ(asked[0].Header("Authorization"), "");
  EXPECT_EQ(asked[0].Header("bsyskey"), "");
}

}  // namespace
}  // namespace orva::test
