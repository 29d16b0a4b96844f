// The teacher's avatar and the students' head icons of a real session,
// downloaded by the cache manager from the loopback cloud into the cache and
// handed on: the session's own picture cases, with the real cache installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "account/services/kyr_player.h"
#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/cache_cloud_file.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/text/program_paths.h"
#include "tests/account/client/cloud_world_test.h"

namespace orva::test {
namespace {

// Thirty-two hex digits, the form a digest must have before it may become part of an icon's file
// name.
constexpr char kDigest[] = "0123456789abcdef0123456789abcdef";

// Takes the place of the plugin and keeps each method call with its JSON text, in order, so the
// tests can see what was handed on and that nothing was after a failure.
class CRecordingKyrPlayer : public IKyrPlayer {
 public:
  void OnStart(const CByteStream&) override {}
  void CallMethod(const std::string& method, const std::string& jsonText) override {
    calls.emplace_back(method, jsonText);
  }
  // Reports itself unpacked with its browser ready, so calls have no reason to be held back.
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = true;
    return kUnzipReady;
  }
  std::vector<std::pair<std::string, std::string>> calls;
};

// The real cache, telling the test each time one of its downloads has ended.
class CObservedCache : public IZVCloudFile {
 public:
  explicit CObservedCache(CZVCloudFileManager& manager) : m_cache(manager) {}
  std::wstring GetCloudCacheRoot() override { return m_cache.GetCloudCacheRoot(); }
  // Puts itself between caller and cache: the caller's completion is kept under its listener, and
  // the cache gets OnDone in its place. The listener is passed on unchanged, because it comes back
  // in the result and leads to the kept completion.
  uint32_t DownloadResource(const CHttpDelegateBase& completion, void* listener, const std::wstring& address,
                            int kind, const std::wstring& localFile) override {
    // Stored before the download is asked for, so an end of the task finds the completion already
    // there.
    m_callers[listener].Add(completion);
    return m_cache.DownloadResource(MakeHttpDelegate(this, &CObservedCache::OnDone), listener, address, kind,
                                    localFile);
  }
  // Counts failed downloads too. Where the session tells nobody about a failure, this is what a
  // test can wait on.
  int ended = 0;

 private:
  bool OnDone(void* record) {
    ++ended;
    return m_callers[static_cast<CDownloadResult*>(record)->listener].Fire(record);
  }
  CCacheCloudFile m_cache;
  std::map<void*, CHttpDelegateList> m_callers;
};

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CacheHeadPicturesTest : public CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    // The plugin's module has to be visible in the settings before login, so the file is written
    // and loaded here.
    std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
        << "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>true</Visible></Module_ZV_KYRPlay></ModuleLists></Config>";
    ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
    // The avatar's address is built on this host, so it has to point to the loopback server before
    // anyone logs in.
    PlatformHosts().csHost = Utf8ToWide(m_plain.Address());
    // The manager works on the engine made by the base class, so this has to follow the base
    // SetUp.
    m_manager.Initialize(m_engine.get());
    m_manager.SetNotifyWindow(m_window.Window());
    InstallKyrPlayer(&m_player);
    InstallZVCloudFile(&m_cache);
  }
  // The installed pointers lead to members of this fixture, so they are withdrawn before those
  // members are destroyed.
  void TearDown() override {
    InstallKyrPlayer(nullptr);
    InstallZVCloudFile(nullptr);
    // The engine first: its end stops every callback into the records the manager owns.
    m_engine.reset();
    CloudWorldTest::TearDown();
  }
  std::filesystem::path IconFile(const std::string& digest, const std::string& id, const char* type) const {
    return ToFsPath(GetZVCloudDirectory()) / "HeadIcon" / (digest + "_" + id + "." + type);
  }
  // One student entry as the class list delivers it. The digest goes in unchecked, which lets a
  // test send a malformed one.
  std::string Student(uint64_t id, const std::string& digest, const std::string& icon) const {
    return R"({"user_id":)" + std::to_string(id) + R"(,"head_icon_md5":")" + digest + R"(","head_icon":")" +
           m_plain.Url(icon) + R"("})";
  }
  CRecordingKyrPlayer m_player;
  CZVCloudFileManager m_manager;
  // Holds a reference to the manager, so it is declared after it: built later and destroyed
  // earlier.
  CObservedCache m_cache{m_manager};
};

// Four students take four ways: 7 is fetched, 8 is already cached, 9 has a digest with a path in
// it, and 10 points to a program instead of a picture.
TEST_F(CacheHeadPicturesTest, StudentIconsAreListedFromTheCacheOrFetchedIntoItAndHandedToThePlugin) {
  m_plain.Answer("GET", "/icons/7.png", cloudsim::Reply::Bytes("\x89PNG icon of 7"));
  // The server would deliver this file, so the missing request shows that the client refused to
  // ask and not that the answer failed.
  m_plain.Answer("GET", "/icons/evil.exe", cloudsim::Reply::Bytes("no"));
  // The cached icon of student 8 is a jpg although 7 gets a png: the type in the file name follows
  // the icon's address.
  std::filesystem::create_directories(IconFile(kDigest, "8", "jpg").parent_path());
  std::ofstream(IconFile(kDigest, "8", "jpg")) << "cached";
  const std::string students = "{\"items\":[" + Student(7, kDigest, "/icons/7.png") + "," +
                               Student(8, kDigest, "/icons/8.jpg") + "," +
                               Student(9, "../../../Setting/x", "/icons/9.png") + "," +
                               Student(10, kDigest, "/icons/evil.exe") + "]}";
  m_admin.SetClassLists(7, "11", students, R"({"groups":[]})", R"({"devices":[]})");
  LogIn();
  ASSERT_TRUE(PumpUntil([&] { return m_player.calls.size() == 1; }));

  EXPECT_EQ(m_player.calls[0].first, "update_head_photo");
  EXPECT_NE(m_player.calls[0].second.find(IconFile(kDigest, "7", "png").string()), std::string::npos);
  EXPECT_EQ(ReadAll(IconFile(kDigest, "7", "png")), "\x89PNG icon of 7");
  EXPECT_EQ(User().GetStudentHeadPhoto(L"7", false), FromFsPath(IconFile(kDigest, "7", "png")));
  EXPECT_EQ(User().GetStudentHeadPhoto(L"8", false), FromFsPath(IconFile(kDigest, "8", "jpg")));
  EXPECT_TRUE(m_plain.RequestsTo("/icons/8.jpg").empty()) << "a cached icon is not fetched again";
  EXPECT_TRUE(m_plain.RequestsTo("/icons/9.png").empty()) << "a digest that is no digest names no file";
  EXPECT_TRUE(m_plain.RequestsTo("/icons/evil.exe").empty()) << "only pictures are fetched";
  // Counts the entries in the icon folder: the new icon of 7 and the old one of 8. A leftover
  // partial file or an icon of 9 or 10 would make it more than two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(IconFile(kDigest, "7", "png").parent_path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(CacheHeadPicturesTest, ABrokenOversizedOrRefusedTransferLeavesNoFileAndTellsNobody) {
  m_plain.Answer("GET", "/v0.1/static/cscommon/avatar/42/42.jpg", cloudsim::Reply::Json(R"({"code":"CS/NOT_FOUND"})"));
  // The full body has 4004 bytes and the connection ends after 100, so the start looks like a
  // picture but the transfer is broken.
  m_plain.Answer("GET", "/icons/7.png", cloudsim::Reply::Bytes("\x89PNG" + std::string(4000, 'x')).CutAfter(100));
  // Just over nine MiB, more than is accepted for an icon, even though it arrives whole.
  m_plain.Answer("GET", "/icons/8.png", cloudsim::Reply::Bytes("\x89PNG" + std::string(9 * 1024 * 1024, 'x')));
  m_admin.SetClassLists(7, "11",
                        "{\"items\":[" + Student(7, kDigest, "/icons/7.png") + "," + Student(8, kDigest, "/icons/8.png") +
                            "]}",
                        "{}", "{}");
  LogIn();
  ASSERT_TRUE(PumpUntil([&] { return m_cache.ended == 3; }));  // the avatar and both icons
  EXPECT_TRUE(m_player.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(IconFile(kDigest, "7", "png")));
  EXPECT_FALSE(std::filesystem::exists(IconFile(kDigest, "8", "png")));
  EXPECT_TRUE(User().GetHeadPhotoPath().empty()) << "an error page is no avatar";
}

TEST_F(CacheHeadPicturesTest, TheTeachersAvatarIsFetchedIntoTheCacheAtLogin) {
  // The space after the last escape also ends it: without the space, the first letter of the word
  // would be read as another hex digit.
  m_plain.Answer("GET", "/v0.1/static/cscommon/avatar/42/42.jpg", cloudsim::Reply::Bytes("\xFF\xD8\xFF avatar"));
  LogIn();
  ASSERT_TRUE(PumpUntil([&] { return !User().GetHeadPhotoPath().empty(); }));
  // The avatar is filed under the last part of its address, in the picture folder.
  EXPECT_EQ(ToFsPath(User().GetHeadPhotoPath()), ToFsPath(GetZVCloudDirectory()) / "Image" / "42.jpg");
  EXPECT_EQ(ReadAll(ToFsPath(User().GetHeadPhotoPath())), "\xFF\xD8\xFF avatar");
  const auto asked = m_plain.RequestsTo("/v0.1/static/cscommon/avatar/42/42.jpg");
  ASSERT_EQ(asked.size(), 1u);
  // The lookup above goes by the path, so the query has to be checked in the full request target.
  EXPECT_NE(asked[0].target.find(".jpg?"), std::string::npos) << "the time keeps caches from answering";
}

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
  CCacheCloudFile cache(m_manager);
  SPicturesHeard heard;
  // Used for their addresses alone: two distinct listeners.
  int first = 0;
  int second = 0;
  const std::wstring address = Utf8ToWide(m_plain.Url("/pics/a.png"));
  // One delegate serves both requests, so the listener in the result is all that tells them apart.
  const auto done = MakeHttpDelegate(&heard, &SPicturesHeard::OnDone);
  const uint32_t id = cache.DownloadResource(done, &first, address, kResourcePicture, L"");
  ASSERT_NE(id, 0u);
  // The same id shows that the second request joined the running download.
  EXPECT_EQ(cache.DownloadResource(done, &second, address, kResourcePicture, L""), id);
  ASSERT_TRUE(PumpUntil([&] { return heard.told.size() == 2; }));
  const std::wstring landed = FromFsPath(ToFsPath(GetZVCloudDirectory()) / "Image" / "a.png");
  // The waiters are told in the order in which they asked.
  EXPECT_EQ(heard.told[0], std::make_pair(static_cast<void*>(&first), landed));
  EXPECT_EQ(heard.told[1], std::make_pair(static_cast<void*>(&second), landed));
  EXPECT_EQ(m_plain.RequestsTo("/pics/a.png").size(), 1u);

  // Three ways to miss the cache: a file in another folder, a path that starts in HeadIcon but
  // climbs above the cache root, and the root itself, which is a folder and names no file.
  const std::wstring outside[] = {FromFsPath(Home() / "Setting" / "x.png"),
                                  JoinPath(GetZVCloudDirectory(), L"HeadIcon/../../x.png"),
                                  GetZVCloudDirectory()};
  for (const std::wstring& file : outside) {
    EXPECT_EQ(cache.DownloadResource(done, &first, address, kResourceHeadIcon, file), 0u) << WideToUtf8(file);
  }
  // The last part of this address is no file name, so no local path can be made from it.
  EXPECT_EQ(cache.DownloadResource(done, &first, Utf8ToWide(m_plain.Url("/pics/..")), kResourcePicture, L""), 0u);
  EXPECT_EQ(cache.DownloadResource(done, &first, address, 5, L""), 0u) << "only pictures and head icons";
}

}  // namespace
}  // namespace orva::test
