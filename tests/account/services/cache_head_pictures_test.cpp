// The session's picture cases with the real cache installed: the avatar and
// the head icons are downloaded by the cache manager from the loopback cloud.
#include <utility>
#include <vector>

#include "account/services/cache_cloud_file.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "tests/account/client/head_pictures_cases.h"

namespace orva::test {
namespace {

// The cache manager over the session's engine, its answers delivered to the session's reply window.
// A member of the fixture, so it ends after the fixture's tear-down has ended the engine.
struct SManagedCache {
  void Start(CHttpTaskManager* engine, HWND replyWindow) {
    manager.Initialize(engine);
    manager.SetNotifyWindow(replyWindow);
  }
  IZVCloudFileCache& Cache() { return cache; }
  CZVCloudFileManager manager;
  CCacheCloudFile cache{manager};
};

INSTANTIATE_TYPED_TEST_SUITE_P(ManagedCache, HeadPicturesTest, SManagedCache);

using CacheHeadPicturesTest = HeadPicturesTest<SManagedCache>;

// What callers of the cache were told: each listener with the path it heard.
struct SPicturesHeard {
  std::vector<std::pair<void*, std::wstring>> told;
  bool OnDone(void* record) {
    const auto* reply = static_cast<const CDownloadResult*>(record);
    told.emplace_back(reply->listener, reply->path);
    return true;
  }
};

TEST_F(CacheHeadPicturesTest, CallersOfOneAddressShareItsDownloadAndFilesOutsideTheCacheStartNothing) {
  m_plain.Answer("GET", "/pics/a.png", cloudsim::Reply::Bytes("\x89PNG a"));
  CCacheCloudFile& cache = m_setup.cache;
  SPicturesHeard heard;
  int first = 0;
  int second = 0;
  const std::wstring address = Utf8ToWide(m_plain.Url("/pics/a.png"));
  const auto done = MakeHttpDelegate(&heard, &SPicturesHeard::OnDone);
  const uint32_t id = cache.DownloadResource(done, &first, address, kResourcePicture, L"");
  ASSERT_NE(id, 0u);
  EXPECT_EQ(cache.DownloadResource(done, &second, address, kResourcePicture, L""), id);
  ASSERT_TRUE(PumpUntil([&] { return heard.told.size() == 2; }));
  const std::wstring landed = FromFsPath(ToFsPath(GetZVCloudDirectory()) / "Image" / "a.png");
  EXPECT_EQ(heard.told[0], std::make_pair(static_cast<void*>(&first), landed));
  EXPECT_EQ(heard.told[1], std::make_pair(static_cast<void*>(&second), landed));
  EXPECT_EQ(m_plain.RequestsTo("/pics/a.png").size(), 1u);

  const std::wstring outside[] = {FromFsPath(Home() / "Setting" / "x.png"),
                                  JoinPath(GetZVCloudDirectory(), L"HeadIcon/../../x.png"),
                                  GetZVCloudDirectory()};
  for (const std::wstring& file : outside) {
    EXPECT_EQ(cache.DownloadResource(done, &first, address, kResourceHeadIcon, file), 0u) << WideToUtf8(file);
  }
  EXPECT_EQ(cache.DownloadResource(done, &first, Utf8ToWide(m_plain.Url("/pics/..")), kResourcePicture, L""), 0u);
  EXPECT_EQ(cache.DownloadResource(done, &first, address, 5, L""), 0u) << "only pictures and head icons";
  EXPECT_EQ(cache.DownloadResource(done, &first, L"https://example.invalid/b.png", kResourcePicture, L""), 0u)
      << "the cache's transfer is plain HTTP";
}

}  // namespace
}  // namespace orva::test
