// The download registry, the delivery of a download's records to listeners
// that come late, leave or die while they are told, and the two roads of an
// asset download over the real engine against the loopback cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/text/string_convert.h"
#include "resource/download/asset_downloader.h"
#include "resource/download/resource_downloader_manager.h"
#include "tests/resource/download/download_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"

namespace orva::test {
namespace {

// Exercises downloads from the listener's side, from bare registry entries up to files saved on
// disk. The registry tests compare counts and recorded events around each call. The delivery tests
// use a scripted downloader that pushes progress, state and end records into its base class, so
// listeners have heard them when the call returns. The asset tests ask the loopback server and
// pump until the listener hears an end, or find that end already heard when Start refuses.
// Downloaders are made with new and not deleted here, because delivering the end also finishes the
// object; the scripted tests therefore bring each one to its end.
struct SRegistryEvents : IDownloaderListener {
  void OnStateChanged(void* id, void* owner) override { events.push_back({"registered", id, owner, 0}); }
  void OnProgress(void* id, int code) override { events.push_back({"ended", id, nullptr, code}); }
  struct SEvent {
    std::string what;
    void* id;
    void* owner;
    int code;
  };
  std::vector<SEvent> events;
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { m_registry.AddListener(&m_events); }
  // The registry is a shared instance that outlives the test, while m_events dies with it, so the
  // listener has to be taken off here.
  void TearDown() override { m_registry.RemoveListener(&m_events); }
  CResourceDownloaderManager& m_registry = *CResourceDownloaderManager::GetInstance();
  SRegistryEvents m_events;
  // Only the addresses of these two matter, as the ids of a download and its owner; no test reads
  // their values.
  int m_download = 0, m_owner = 0;
};

TEST_F(RegistryTest, StatesAreToldWhenAskedAndEndsByTheirCode) {
  // Later counts are measured against this one, since the shared registry need not be empty when
  // the test begins.
  const int before = m_registry.GetCount();
  m_registry.SetState(&m_download, &m_owner, false);
  EXPECT_TRUE(m_events.events.empty()) << "stored without a word";
  EXPECT_EQ(m_registry.OwnerOf(&m_download), &m_owner);
  // The same id is stored a second time: the entry is replaced rather than added, and only the
  // last argument decides that listeners are told.
  m_registry.SetState(&m_download, &m_owner, true);
  ASSERT_EQ(m_events.events.size(), 1u);
  EXPECT_EQ(m_events.events[0].owner, &m_owner);
  EXPECT_EQ(m_registry.GetCount(), before + 1) << "one entry per download";

  // The quiet code erases the entry without an event, so the number of events stays at 1.
  m_registry.EndDownload(&m_download, kDownloadQuietly);
  EXPECT_EQ(m_registry.GetCount(), before);
  EXPECT_EQ(m_events.events.size(), 1u);

  m_registry.SetState(&m_download, &m_owner, false);
  // An end without an id is still told to the listeners: the events go from 1 to 2, while the
  // entry stored just above stays.
  m_registry.EndDownload(nullptr, kDownloadFinished);
  EXPECT_EQ(m_registry.GetCount(), before + 1) << "a null id erases nothing";
  ASSERT_EQ(m_events.events.size(), 2u);
  EXPECT_EQ(m_events.events[1].code, kDownloadFinished);
  m_registry.EndDownload(&m_download, kDownloadRemoved);
  EXPECT_EQ(m_registry.GetCount(), before);
  EXPECT_EQ(m_events.events.back().code, kDownloadRemoved);
}

// A downloader whose engine is the test.
class CScriptedDownloader : public CResourceDownloader {
 public:
  bool Start() override { return true; }
  void Cancel() override { NotifyState(kTransferStopped); }
  void Pause() override { NotifyState(kTransferPaused); }
  void Resume() override { NotifyState(kTransferResumed); }
  // The copy gets parameters of its own from CloneKeptParameters, not the pointer this object
  // holds. The caller owns the copy and, separately, those parameters.
  ITransfer* Clone() override {
    auto* copy = new CScriptedDownloader();
    copy->SetParameters(CloneKeptParameters());
    return copy;
  }
  int GetKind() const override { return 3; }
  std::wstring GetTitle() const override { return L"t"; }
  std::wstring GetIdentifier() const override { return L"i"; }
  // Only the fraction is set, so the record keeps its default code. Listeners hear it as "result".
  void Progress(float fraction) {
    CDownloadResult record;
    record.progress = fraction;
    OnHttpDone(&record);
  }
};

TEST(ResourceDownloader, ALateListenerHearsTheLastProgressAndAnEarlyOneWaitsForTheNext) {
  auto* downloader = new CScriptedDownloader();
  SListener early, late;
  downloader->AddListener(&early);
  EXPECT_TRUE(early.heard.empty()) << "nothing to replay yet";
  downloader->Progress(0.4f);
  downloader->AddListener(&late);
  // The second call must neither register the listener again nor replay the 0.4 record again, or
  // "late" would have heard "result" twice.
  downloader->AddListener(&late);
  EXPECT_EQ(late.heard, std::vector<std::string>{"result"}) << "joined once, told at once";
  EXPECT_EQ(early.heard, std::vector<std::string>{"result"});
  // Ends the downloader while both listeners are still in scope, since the end is delivered to
  // them too.
  downloader->OnFinished(CDownloadResult{});
}

// Whoever leaves, or dies, while a record is being delivered, the others still hear it once.
TEST(ResourceDownloader, ListenersThatLeaveOrDieWhileToldDoNotDisturbTheOthers) {
  // Each case pairs a kind of delivery with the word the fixture's listener records for it; the
  // paused state is recorded as "state 1".
  struct SCase {
    const char* when;
    std::function<void(CScriptedDownloader&)> deliver;
  };
  const SCase cases[] = {
      {"result", [](CScriptedDownloader& d) { d.Progress(0.5f); }},
      {"state 1", [](CScriptedDownloader& d) { d.Pause(); }},
      {"failed", [](CScriptedDownloader& d) {
         CDownloadResult failed;
         failed.code = 7;
         d.OnFinished(failed);
       }},
  };
  for (const SCase& item : cases) {
    auto* downloader = new CScriptedDownloader();
    SListener first, third;
    auto second = std::make_unique<SListener>();
    auto dying = std::make_unique<SListener>();
    SListener* secondSeen = second.get();
    // The word is captured as a std::string so that the comparison below is by text and not by
    // pointer. It also keeps the closing "done" of the first two cases from running the removal
    // again.
    first.act = [&, when = std::string(item.when)](const char* what) {
      if (what != when) return;
      dying.reset();                              // dies without a word
      downloader->RemoveListener(secondSeen);     // and takes another out
    };
    // The order of joining carries the test: "first" is told before the others, so its action
    // changes the list while three listeners are still waiting for the same record.
    for (IDownloadListener* listener : std::vector<IDownloadListener*>{&first, second.get(), dying.get(), &third}) {
      downloader->AddListener(listener);
    }
    item.deliver(*downloader);
    EXPECT_EQ(first.heard.size(), 1u) << item.when;
    // Removed before its turn came, this listener must not get the record already under way.
    EXPECT_TRUE(second->heard.empty()) << item.when;
    EXPECT_EQ(third.heard, std::vector<std::string>{item.when}) << item.when;
    // The "failed" case has already ended its downloader, so touching it again would use an object
    // that is gone. The other two are still alive and get their end here.
    if (std::string(item.when) != "failed") downloader->OnFinished(CDownloadResult{});
  }
}

TEST(ResourceDownloader, AFailedEndNamesTheDownloaderForARetryThatTakesItsKeptParameters) {
  auto* downloader = new CScriptedDownloader();
  auto* parameters = new CInsertParamer();
  parameters->SetPlaceHolder(9);
  downloader->SetParameters(parameters);
  std::unique_ptr<ITransfer> retry;
  SListener listener;
  listener.act = [&](const char* what) {
    if (std::string(what) != "failed") return;
    // A retry is made from inside the end's delivery, which works only while the downloader still
    // exists. Once OnFinished returns, Clone can no longer be called on it.
    EXPECT_TRUE(CResourceDownloader::IsLive(downloader)) << "alive while its end is delivered";
    retry.reset(downloader->Clone());
  };
  downloader->AddListener(&listener);
  CDownloadResult failed;
  failed.code = 404;
  downloader->OnFinished(failed);
  EXPECT_FALSE(CResourceDownloader::IsLive(downloader)) << "gone after its end";
  ASSERT_NE(retry, nullptr);
  auto* copy = dynamic_cast<CScriptedDownloader*>(retry.get());
  const auto* kept = dynamic_cast<const CInsertParamer*>(copy->GetParameters());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetPlaceHolder(), 9);
  // An equal value at a different address shows that the parameters were copied. Neither set goes
  // away with its downloader, so the test deletes both.
  EXPECT_NE(static_cast<const void*>(kept), static_cast<const void*>(parameters));
  delete parameters;
  delete copy->GetParameters();
}

TEST_F(AssetDownloadTest, APlainWebAddressInAnyCaseGoesThroughTheCacheIntoTheKindsFolder) {
  // Each spelling of the scheme asks for a different file, so the second pass cannot be answered
  // by what the first one left in the cache.
  for (const auto& [scheme, file] : {std::pair<std::string, std::string>{"http://", "picture"}, {"HTTP://", "other"}}) {
    SPathCapture listener;
    SAssetRequest request{Utf8ToWide(file), L"Cells", Utf8ToWide(scheme + m_server.Address() + "/files/" + file + ".png"),
                          L"md5", 3, 1200};
    auto* downloader = new CAssetDownloader(request);
    downloader->AddListener(&listener);
    ASSERT_TRUE(downloader->Start()) << scheme;
    // The wait also stops on a failure, which need not bring a path. The check for an empty list
    // comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(PumpUntil([&] { return !listener.path.empty() || (!listener.heard.empty() && listener.heard.back() == "failed"); }));
    ASSERT_EQ(listener.heard.back(), "done") << scheme;
    EXPECT_NE(listener.path.find(L"ZVCloud/Image/" + request.identifier + L".png"), std::wstring::npos)
        << listener.path.c_str();
    std::ifstream saved(std::filesystem::path(listener.path), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), m_picture) << "the bytes as served";
  }
  EXPECT_EQ(m_server.RequestsTo("/files/picture.png").size(), 1u);
  EXPECT_EQ(m_server.RequestsTo("/files/other.png").size(), 1u);
}

TEST_F(AssetDownloadTest, AContentPathGoesByThePlatformAndEachPictureSizeIsADownloadOfItsOwn) {
  m_server.AddModule<cloudsim::ContentModule>(m_store);
  m_store->Put("/edu/pictures/cells.png", m_picture);
  std::vector<std::wstring> paths;
  // The two passes differ in nothing but the size. If the size were left out of the cached file's
  // name, both would end with one path and the 1200 picture could be taken for the 160 one.
  for (int size : {160, 1200}) {
    SPathCapture listener;
    auto* downloader =
        new CAssetDownloader({L"cells", L"Cells", L"${ref-path}/edu/pictures/cells.png", L"md5", 3, size});
    downloader->AddListener(&listener);
    ASSERT_TRUE(downloader->Start());
    // "result" is only progress, so the wait goes on until the last word heard is something else.
    ASSERT_TRUE(PumpUntil([&] { return !listener.heard.empty() && listener.heard.back() != "result"; }));
    EXPECT_EQ(listener.heard.back(), "done") << size;
    paths.push_back(listener.path);
  }
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_NE(paths[0], paths[1]);
  const auto requests = m_server.RequestsTo("/v0.1/download");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Query("size"), "160");
  EXPECT_EQ(requests[1].Query("size"), "1200");
}

TEST_F(AssetDownloadTest, AnAddressTheCacheCannotPlaceEndsOnceWithStatusTenAndNoProgress) {
  // A bare scheme, plain text and a well-formed address on port 1 all end inside Start: it returns
  // false with "failed" already heard, hence no pumping.
  for (const wchar_t* address : {L"http://", L"ftp-like text", L"http://127.0.0.1:1/none"}) {
    SListener listener;
    auto* downloader = new CAssetDownloader({L"x", L"X", address, L"", 3, 1200});
    downloader->AddListener(&listener);
    EXPECT_FALSE(downloader->Start()) << address;
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed"}) << address;
  }
}

TEST_F(AssetDownloadTest, ANotFoundOrCutOffFileFailsOnceAndLeavesNoFileUnderItsName) {
  m_server.Answer("GET", "/files/gone.png", cloudsim::Reply::Json(R"({"code":"NOT_FOUND"})", 404));
  // The body is 200000 bytes but breaks off after 50000, so a file is partly received before the
  // failure.
  m_server.Answer("GET", "/files/cut.png", cloudsim::Reply::Bytes(std::string(200000, 'x')).CutAfter(50000));
  for (const char* name : {"gone", "cut"}) {
    SPathCapture listener;
    const std::wstring id = Utf8ToWide(name);
    auto* downloader = new CAssetDownloader(
        {id, id, Utf8ToWide("http://" + m_server.Address() + "/files/" + name + ".png"), L"", 3, 1200});
    downloader->AddListener(&listener);
    ASSERT_TRUE(downloader->Start());
    ASSERT_TRUE(PumpUntil([&] { return !listener.heard.empty() && listener.heard.back() != "result"; }));
    EXPECT_EQ(listener.heard.back(), "failed") << name;
    // Progress may come before the failure, so the ends are counted instead of comparing the whole
    // list.
    EXPECT_EQ(std::count(listener.heard.begin(), listener.heard.end(), "failed"), 1) << name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(FullCachePath(L"ZVCloud/Image/" + id + L".png"))))
        << name;
  }
}

}  // namespace
}  // namespace orva::test
