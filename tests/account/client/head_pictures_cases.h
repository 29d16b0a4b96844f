// The teacher's avatar and the students' head icons of a real session,
// fetched from the loopback cloud into the local cache and handed on: the
// cases every cache the account can be given must pass, typed on the cache.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/services/kyr_player.h"
#include "account/services/zv_cloud_file.h"
#include "app/settings/cloud_cache_root.h"
#include "core/text/program_paths.h"
#include "tests/account/client/cloud_world_test.h"

namespace orva::test {

inline constexpr char kDigest[] = "0123456789abcdef0123456789abcdef";

class CRecordingKyrPlayer : public kyr_player::SNoKyrPlayer {
 public:
  void OnStart(const CByteStream&) override {}
  void CallMethod(const std::string& method, const std::string& jsonText) override {
    calls.emplace_back(method, jsonText);
  }
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = true;
    return kUnzipReady;
  }
  std::vector<std::pair<std::string, std::string>> calls;
};

// The cache under test, telling the test each time one of its transfers has ended.
class CObservedCache : public IZVCloudFileCache {
 public:
  explicit CObservedCache(IZVCloudFileCache& cache) : m_cache(cache) {}
  std::wstring GetCloudCacheRoot() override { return m_cache.GetCloudCacheRoot(); }
  uint32_t DownloadResource(const CHttpDelegateBase& completion, void* listener, const std::wstring& address,
                            int kind, const std::wstring& localFile) override {
    m_callers[listener].Add(completion);
    return m_cache.DownloadResource(MakeHttpDelegate(this, &CObservedCache::OnDone), listener, address, kind,
                                    localFile);
  }
  int ended = 0;

 private:
  bool OnDone(void* record) {
    ++ended;
    return m_callers[static_cast<CDownloadResult*>(record)->listener].Fire(record);
  }
  IZVCloudFileCache& m_cache;
  std::map<void*, CHttpDelegateList> m_callers;
};

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `CacheSetup` owns the cache: Start(engine, reply window) readies it, Cache() is it.
template <typename CacheSetup>
class HeadPicturesTest : public CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    m_setup.Start(m_engine.get(), m_window.Window());
    std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
        << "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>true</Visible></Module_ZV_KYRPlay></ModuleLists></Config>";
    ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
    PlatformHosts().csHost = Utf8ToWide(m_plain.Address());
    KyrPlayerSlot::Install(&m_player);
    InstallZVCloudFile(&m_cache);
  }
  void TearDown() override {
    KyrPlayerSlot::Install(nullptr);
    InstallZVCloudFile(nullptr);
    CloudWorldTest::TearDown();
  }
  std::filesystem::path IconFile(const std::string& digest, const std::string& id, const char* type) const {
    return ToFsPath(GetZVCloudDirectory()) / "HeadIcon" / (digest + "_" + id + "." + type);
  }
  std::string Student(uint64_t id, const std::string& digest, const std::string& icon) const {
    return R"({"user_id":)" + std::to_string(id) + R"(,"head_icon_md5":")" + digest + R"(","head_icon":")" +
           m_plain.Url(icon) + R"("})";
  }
  CRecordingKyrPlayer m_player;
  CacheSetup m_setup;
  CObservedCache m_cache{m_setup.Cache()};
};

TYPED_TEST_SUITE_P(HeadPicturesTest);

TYPED_TEST_P(HeadPicturesTest, StudentIconsAreListedFromTheCacheOrFetchedIntoItAndHandedToThePlugin) {
  this->m_plain.Answer("GET", "/icons/7.png", cloudsim::Reply::Bytes("\x89PNG icon of 7"));
  this->m_plain.Answer("GET", "/icons/evil.exe", cloudsim::Reply::Bytes("no"));
  std::filesystem::create_directories(this->IconFile(kDigest, "8", "jpg").parent_path());
  std::ofstream(this->IconFile(kDigest, "8", "jpg")) << "cached";
  const std::string students = "{\"items\":[" + this->Student(7, kDigest, "/icons/7.png") + "," +
                               this->Student(8, kDigest, "/icons/8.jpg") + "," +
                               this->Student(9, "../../../Setting/x", "/icons/9.png") + "," +
                               this->Student(10, kDigest, "/icons/evil.exe") + "]}";
  this->m_admin.SetClassLists(7, "11", students, R"({"groups":[]})", R"({"devices":[]})");
  this->LogIn();
  ASSERT_TRUE(PumpUntil([&] { return this->m_player.calls.size() == 1; }));

  EXPECT_EQ(this->m_player.calls[0].first, "update_head_photo");
  EXPECT_NE(this->m_player.calls[0].second.find(this->IconFile(kDigest, "7", "png").string()), std::string::npos);
  EXPECT_EQ(ReadAll(this->IconFile(kDigest, "7", "png")), "\x89PNG icon of 7");
  EXPECT_EQ(this->User().GetStudentHeadPhoto(L"7", false), FromFsPath(this->IconFile(kDigest, "7", "png")));
  EXPECT_EQ(this->User().GetStudentHeadPhoto(L"8", false), FromFsPath(this->IconFile(kDigest, "8", "jpg")));
  EXPECT_TRUE(this->m_plain.RequestsTo("/icons/8.jpg").empty()) << "a cached icon is not fetched again";
  EXPECT_TRUE(this->m_plain.RequestsTo("/icons/9.png").empty()) << "a digest that is no digest names no file";
  EXPECT_TRUE(this->m_plain.RequestsTo("/icons/evil.exe").empty()) << "only pictures are fetched";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(this->IconFile(kDigest, "7", "png").parent_path()),
                          std::filesystem::directory_iterator()),
            2);
}

TYPED_TEST_P(HeadPicturesTest, ABrokenOversizedOrRefusedTransferLeavesNoFileAndTellsNobody) {
  this->m_plain.Answer("GET", "/v0.1/static/cscommon/avatar/42/42.jpg",
                       cloudsim::Reply::Json(R"({"code":"CS/NOT_FOUND"})"));
  this->m_plain.Answer("GET", "/icons/7.png", cloudsim::Reply::Bytes("\x89PNG" + std::string(4000, 'x')).CutAfter(100));
  this->m_plain.Answer("GET", "/icons/8.png", cloudsim::Reply::Bytes("\x89PNG" + std::string(9 * 1024 * 1024, 'x')));
  const std::string students = "{\"items\":[" + this->Student(7, kDigest, "/icons/7.png") + "," +
                               this->Student(8, kDigest, "/icons/8.png") + "]}";
  this->m_admin.SetClassLists(7, "11", students, "{}", "{}");
  this->LogIn();
  ASSERT_TRUE(PumpUntil([&] { return this->m_cache.ended == 3; }));  // the avatar and both icons
  EXPECT_TRUE(this->m_player.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(this->IconFile(kDigest, "7", "png")));
  EXPECT_FALSE(std::filesystem::exists(this->IconFile(kDigest, "8", "png")));
  EXPECT_TRUE(this->User().GetHeadPhotoPath().empty()) << "an error page is no avatar";
}

TYPED_TEST_P(HeadPicturesTest, TheTeachersAvatarIsFetchedIntoTheCacheAtLogin) {
  this->m_plain.Answer("GET", "/v0.1/static/cscommon/avatar/42/42.jpg", cloudsim::Reply::Bytes("\xFF\xD8\xFF avatar"));
  this->LogIn();
  ASSERT_TRUE(PumpUntil([&] { return !this->User().GetHeadPhotoPath().empty(); }));
  EXPECT_EQ(ToFsPath(this->User().GetHeadPhotoPath()), ToFsPath(GetZVCloudDirectory()) / "Image" / "42.jpg");
  EXPECT_EQ(ReadAll(ToFsPath(this->User().GetHeadPhotoPath())), "\xFF\xD8\xFF avatar");
  const auto asked = this->m_plain.RequestsTo("/v0.1/static/cscommon/avatar/42/42.jpg");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].target.find(".jpg?"), std::string::npos) << "the time keeps caches from answering";
}

REGISTER_TYPED_TEST_SUITE_P(HeadPicturesTest, StudentIconsAreListedFromTheCacheOrFetchedIntoItAndHandedToThePlugin,
                            ABrokenOversizedOrRefusedTransferLeavesNoFileAndTellsNobody,
                            TheTeachersAvatarIsFetchedIntoTheCacheAtLogin);

}  // namespace orva::test
