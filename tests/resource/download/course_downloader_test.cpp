// The courseware downloader over the real engine against the loopback cloud:
// two owners of one presentation share its transfer, so a stop or a pause of
// one leaves the other its file; a lone pause waits for the engine and a
// resume starts again; a refused access ends at once with the first flag;
// a presentation over the web lands in the coursewares' cache folder;
// each page picture of a courseware keeps a file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cloud/cache/cache_location.h"
#include "core/text/string_convert.h"
#include "resource/download/course_downloader.h"
#include "tests/resource/download/download_fixture.h"
#include "tests/support/cloudsim/content_module.h"

namespace orva::test {
namespace {

// Keeps the whole result of a transfer for checks on its code and flags. The base handler must
// still be called, because it records the event the tests wait for or compare.
struct SFinalCapture : SPathCapture {
  CDownloadResult final;
  void OnCompleted(const CDownloadResult& result) override {
    final = result;
    SPathCapture::OnCompleted(result);
  }
};

// A file that cannot be opened gives an empty string, so a wrong path shows up as a failed
// comparison and not as an exception.
std::string FileBytes(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The fixture serves one deck under any name below /files/, slowly enough to act on a transfer
// that is still running. Tests start downloaders and read what their listeners heard, pumping only
// where the engine has to do something first.
class CourseDownloadTest : public AssetDownloadTest {
 protected:
  void SetUp() override {
    AssetDownloadTest::SetUp();
    // Slow enough that both owners and the teacher's pause meet the transfer under way.
    m_server.Route("GET", "/files/*", [this](const cloudsim::RecordedRequest&) {
      // The answer is made from m_deck at request time, so every name gives the same bytes.
      return cloudsim::Reply::Bytes(m_deck).Slow(std::chrono::milliseconds(2));
    });
  }
  // A presentation of its own name: a finished one would be answered from the cache.
  CCourseDownloader* Presentation(SListener& listener, const std::string& name = "lesson") {
    auto* downloader = new CCourseDownloader({Utf8ToWide(name), L"Lesson", Utf8ToWide(m_server.Url("/files/" + name + ".pptx")),
                                              L"", CCourseDownloader::kPresentationDownload, 0});
    // Added before Start, so that a failure told from within Start is heard too.
    downloader->AddListener(&listener);
    EXPECT_TRUE(downloader->Start());
    return downloader;
  }
  // Looks at the last event only: a state change is not an end, done and failed are.
  static bool Ended(const SListener& listener) {
    return !listener.heard.empty() && (listener.heard.back() == "done" || listener.heard.back() == "failed");
  }
  // 300 times 1024 gives 307200 bytes, large enough for the slow answer to take a while.
  std::string m_deck = std::string(300 * 1024, 'd');
};

TEST_F(CourseDownloadTest, OneOfTwoOwnersStopsOrPausesAloneAndTheOtherGetsTheWholeFile) {
  struct SCase {
    const char* what;
    void (*act)(CCourseDownloader&);
    std::vector<std::string> heardAtOnce;
  };
  // A cancel ends the owner for good, so failed follows its state. A pause tells the state alone,
  // because the owner can still be resumed or stopped.
  const SCase cases[] = {
      {"cancel", [](CCourseDownloader& d) { d.Cancel(); }, {"state 3", "failed"}},
      {"pause", [](CCourseDownloader& d) { d.Pause(); }, {"state 1"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    SListener leaving;
    SPathCapture staying;
    // The case's name is also the file's name, so the second case cannot be answered from the
    // first one's cached file.
    CCourseDownloader* first = Presentation(leaving, c.what);
    CCourseDownloader* second = Presentation(staying, c.what);
    ASSERT_EQ(first->TaskId(), second->TaskId()) << "one transfer for both owners";
    // The count of two owners is what lets one of them leave without ending the transfer.
    EXPECT_EQ(Cache()->GetWaiterCount(first->TaskId()), 2);
    leaving.heard.clear();  // the transfer's start may have been told already
    c.act(*first);
    // Compared without pumping: while another owner remains, the one that leaves is told within
    // the call itself.
    EXPECT_EQ(leaving.heard, c.heardAtOnce);
    ASSERT_TRUE(PumpUntil([&] { return Ended(staying); }));
    EXPECT_EQ(staying.heard.back(), "done");
    EXPECT_EQ(FileBytes(staying.path), m_deck);
    EXPECT_EQ(leaving.heard, c.heardAtOnce) << "the one that left hears nothing of the transfer";
    // One request in all, so the second owner joined the first transfer and nothing was fetched
    // again after the other had left.
    EXPECT_EQ(m_server.RequestsTo("/files/" + std::string(c.what) + ".pptx").size(), 1u);
    if (first->IsDetached()) first->Cancel();  // the paused one ends when stopped
    // Holds for both cases: the cancelled owner had ended already, the paused one has just been
    // stopped.
    EXPECT_EQ(leaving.heard.back(), "failed");
  }
}

TEST_F(CourseDownloadTest, ALonePauseIsToldWhenTheEngineStoppedAndAResumeFetchesTheRest) {
  SPathCapture listener;
  CCourseDownloader* downloader = Presentation(listener);
  downloader->Pause();
  // With no other owner the engine itself has to stop, so the state comes through the message loop
  // and not from within Pause.
  ASSERT_TRUE(PumpUntil([&] { return !listener.heard.empty() && listener.heard.back() == "state 1"; }));
  EXPECT_TRUE(downloader->IsDetached());
  downloader->Resume();
  // Unlike the pause, the resume is told before any pumping.
  EXPECT_EQ(listener.heard.back(), "state 2") << "told at once";
  ASSERT_TRUE(PumpUntil([&] { return Ended(listener); }));
  EXPECT_EQ(listener.heard.back(), "done");
  // The whole deck is compared, so a part that was lost or written twice around the pause would
  // show.
  EXPECT_EQ(FileBytes(listener.path), m_deck);
}

TEST_F(CourseDownloadTest, ARestrictedCoursewareWithNobodySignedInEndsOnceWithTheFirstFlagSet) {
  SFinalCapture listener;
  auto* downloader = new CCourseDownloader({L"lesson", L"Lesson", Utf8ToWide(m_server.Url("/files/lesson.pptx")),
                                            L"", CCourseDownloader::kPresentationDownload, 0});
  // The level has to be set before Start, which is where access is decided.
  downloader->SetAccessLevel(1);
  downloader->AddListener(&listener);
  EXPECT_FALSE(downloader->Start());
  // No pumping is needed, as the listener has heard its single event by the time Start returns
  // false.
  EXPECT_EQ(listener.heard, std::vector<std::string>{"failed"});
  EXPECT_EQ(listener.final.code, kNotQueuedStatus);
  EXPECT_EQ(listener.final.authorizationFailure, 1) << "the teacher was told why already";
  EXPECT_TRUE(m_server.RequestsTo("/files/lesson.pptx").empty());
}

TEST_F(CourseDownloadTest, APresentationOverTheWebIsCachedWithTheCoursewaresUnderItsOwnKind) {
  SPathCapture listener;
  Presentation(listener, "cached");
  ASSERT_TRUE(PumpUntil([&] { return Ended(listener); }));
  ASSERT_EQ(listener.heard.back(), "done");
  EXPECT_NE(listener.path.find(L"ZVCloud/Course/"), std::wstring::npos) << WideToUtf8(listener.path);
  // The ending is taken from the address, although the answer comes from a general route for any
  // file name.
  EXPECT_EQ(std::filesystem::path(listener.path).extension(), ".pptx") << "the deck keeps its own kind";
  EXPECT_EQ(FileBytes(listener.path), m_deck);
}

TEST_F(CourseDownloadTest, EachPagePictureOfACoursewareKeepsAFileOfItsOwn) {
  m_server.AddModule<cloudsim::ContentModule>(m_store);
  // The store's key is the address without its leading placeholder, which is how the third case
  // finds its picture.
  m_store->Put("/edu/course/Thumbnails/3.png", cloudsim::GreyPng(40, 33));
  struct SCase {
    std::string address;
    int kind;
    std::string bytes;
    std::wstring folder;
  };
  // The heights 31, 32 and 33 make the three pictures differ in their bytes, so a page saved over
  // another or mixed up with it is noticed.
  const std::vector<SCase> cases = {
      {m_server.Url("/files/course/Thumbnails/1.png"), CCourseDownloader::kThumbnailDownload, cloudsim::GreyPng(40, 31),
       L"ZVCloud/Image/"},
      {m_server.Url("/files/course/Thumbnails/2.png"), CCourseDownloader::kThumbnailDownload, cloudsim::GreyPng(40, 32),
       L"ZVCloud/Image/"},
      {"${ref-path}/edu/course/Thumbnails/3.png", CCourseDownloader::kLargePictureDownload, cloudsim::GreyPng(40, 33),
       L"ZVCloud/Course/course/Thumbnails/"},
  };
  std::vector<std::wstring> paths;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.address);
    if (c.address.rfind("http", 0) == 0) {
      // Cuts the server part off, which leaves a path such as /files/course/Thumbnails/1.png. The
      // picture then takes the place of the deck that the general route would send.
      m_server.Answer("GET", c.address.substr(c.address.find("/files/")), cloudsim::Reply::Bytes(c.bytes));
    }
    SPathCapture listener;
    auto* downloader = new CCourseDownloader({L"course", L"Course", Utf8ToWide(c.address), L"", c.kind, 160});
    downloader->AddListener(&listener);
    ASSERT_TRUE(downloader->Start());
    // The listener lives for one round only, so the transfer must have ended before the round
    // does.
    ASSERT_TRUE(PumpUntil([&] { return Ended(listener); }));
    ASSERT_EQ(listener.heard.back(), "done");
    EXPECT_EQ(FileBytes(listener.path), c.bytes);
    EXPECT_NE(listener.path.find(c.folder), std::wstring::npos) << WideToUtf8(listener.path);
    paths.push_back(listener.path);
  }
  // Both pages have the same courseware identifier and the same cache folder, so the file name has
  // to depend on the page's address.
  EXPECT_NE(paths[0], paths[1]) << "two pages of one courseware";
  const auto asked = m_server.RequestsTo("/v0.1/download");
  ASSERT_EQ(asked.size(), 1u);
  // Only the third case goes through the cloud's download call. It asks for size 1200 although the
  // request's own picture size is 160.
  EXPECT_EQ(asked[0].Query("size"), "1200");
}

TEST(CourseDownloader, TheDownloadManagerShowsAKindAndARetryKeepsAllButThePictureSize) {
  // The pairs hold the download kind and the kind shown: 1 and 3 both appear as 3, 2 appears as 1,
  // and 7 stays as it is.
  for (const auto& [downloadKind, shown] : {std::pair{1, 3}, {2, 1}, {3, 3}, {7, 7}}) {
    CCourseDownloader downloader({L"id", L"Title", L"${ref-path}/a.pptx", L"md5", downloadKind, 160});
    EXPECT_EQ(downloader.GetKind(), shown) << downloadKind;
  }
  CCourseDownloader failed({L"id", L"Title", L"${ref-path}/a.pptx", L"md5", 3, 160});
  failed.SetAccessLevel(1);
  // The clone belongs to the caller, so it is held in a unique_ptr.
  std::unique_ptr<ITransfer> retry(failed.Clone());
  // A cast to a reference throws when the clone has another type, so the checks below never run on
  // a wrong object.
  const auto& copy = dynamic_cast<CCourseDownloader&>(*retry);
  EXPECT_EQ(copy.Request().kind, 3);
  EXPECT_EQ(copy.Request().identifier, L"id");
  EXPECT_EQ(copy.Request().title, L"Title");
  EXPECT_EQ(copy.Request().address, L"${ref-path}/a.pptx");
  EXPECT_EQ(copy.Request().md5, L"md5");
  // The access level is set apart from the request, so the clone has to carry it over separately.
  EXPECT_EQ(copy.GetAccessLevel(), 1);
  // The picture size is the one value not taken over: 160 becomes 0.
  EXPECT_EQ(copy.Request().pictureSize, 0);
  EXPECT_FALSE(copy.IsDetached());
}

}  // namespace
}  // namespace orva::test
