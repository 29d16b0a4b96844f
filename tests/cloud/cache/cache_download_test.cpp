// Cache downloads end to end: the manager, a real engine and the loopback CDN.
#include <gtest/gtest.h>

#include <chrono>

#include "app/settings/json_config.h"
#include "cloud/cache/cache_location.h"
#include "tests/cloud/cache/cache_test_world.h"

namespace orva::test {
namespace {

using cloudsim::Reply;
namespace fs = std::filesystem;

// The engine asks for cloud files under this path, so the scripted replies and the request counts
// below both name it.
constexpr char kDownload[] = "/v0.1/download";

class CacheDownloadTest : public CacheWorldTest {
 protected:
  // Stores the bytes in the simulated cloud and hands the same bytes back, so a test can script a
  // slowed reply with them and later compare the landed file against them.
  std::string Put(const std::string& path, size_t size, int seed) {
    std::string bytes = Pattern(size, seed);
    m_content->Store().Put(path, bytes);
    return bytes;
  }
  // Pumps until the caller has heard the given number of completions, or gives up after thirty
  // seconds. A completion also comes for a download that failed, with an empty path, so a true
  // result says that the task ended and not that a file landed.
  bool Completed(const SCacheCaller& caller, int count = 1) {
    return PumpUntil([&] { return caller.completions >= count; }, std::chrono::seconds(30));
  }
  // The requests the server received at the address for missing files. The list grows over a whole
  // test unless the requests are cleared, so a test that loops has to expect a running total.
  std::vector<cloudsim::RecordedRequest> Reports() const {
    return m_server.RequestsTo(cloudsim::StatisticsModule::kMissingResourcePath);
  }
};

// The reply is slowed so that the transfer lasts long enough for several progress notices, which
// the spacing check needs.
TEST_F(CacheDownloadTest, ANewDownloadIsAnnouncedAtOnceReportsAtMostEverySecondAndLandsWhole) {
  const std::string content = Put("/l/lesson.mp4", 400 * 1024, 1);
  m_server.Script("GET", kDownload, Reply::Bytes(content).Slow(std::chrono::milliseconds(6)));
  SCacheCaller caller;
  const uint32_t id = Video(caller, "/l/lesson.mp4");
  ASSERT_NE(id, 0u);
  // Nothing has been pumped yet, so this notice can only have been given inside the call.
  EXPECT_EQ(caller.queueNotices, 1) << "the queue notice comes before the call returns";
  EXPECT_EQ(m_manager->GetWaiterCount(id), 1);
  ASSERT_TRUE(Completed(caller));
  EXPECT_EQ(caller.last.code, 0);
  EXPECT_EQ(caller.last.listener, &caller);
  EXPECT_EQ(caller.last.path, FromFsPath(CacheFile("Video/lesson.mp4")));
  EXPECT_TRUE(ReadFile(CacheFile("Video/lesson.mp4")) == content);
  // The count file and the data file belong to an unfinished transfer; once the data stands under
  // its final name, both have to be gone.
  EXPECT_FALSE(fs::exists(CacheFile("Video/lesson.mp4.zvs")));
  EXPECT_FALSE(fs::exists(CacheFile("Video/lesson.mp4.zvf")));
  ASSERT_FALSE(caller.progress.empty());
  // Starts at the second notice and compares each with the one before it: notices at ticks 5000
  // and 6000 pass, 5000 and 5999 fail.
  for (size_t i = 1; i < caller.progressTicks.size(); ++i) {
    EXPECT_GE(caller.progressTicks[i] - caller.progressTicks[i - 1], 1000u) << i;
  }
  EXPECT_EQ(m_manager->GetWaiterCount(id), 0);
  // The record is found by the address as the caller wrote it and gives the path relative to the
  // cache's parent, unlike the full path the completion carried.
  EXPECT_EQ(m_manager->GetDownloadRecordByPath(L"${ref-path}/l/lesson.mp4"), L"ZVCloud/Video/lesson.mp4");
}

// The second request arrives while the first is still running. It joins that task, gets the same
// id and counts as another waiter, and the server sees a single download.
TEST_F(CacheDownloadTest, TwoCallersShareOneTaskAndEachHearsWithItsOwnListener) {
  const std::string content = Put("/s/song.mp4", 200 * 1024, 2);
  m_server.Script("GET", kDownload, Reply::Bytes(content).Slow(std::chrono::milliseconds(2)));
  SCacheCaller first;
  SCacheCaller second;
  const uint32_t id = Video(first, "/s/song.mp4");
  EXPECT_EQ(Video(second, "/s/song.mp4"), id);
  EXPECT_EQ(m_manager->GetWaiterCount(id), 2);
  ASSERT_TRUE(Completed(first));
  ASSERT_TRUE(Completed(second));
  // The result is shared but the listener in it is set for each waiter, so a caller can tell its
  // own answer.
  EXPECT_EQ(first.last.listener, &first);
  EXPECT_EQ(second.last.listener, &second);
  EXPECT_EQ(first.last.path, second.last.path);
  EXPECT_EQ(m_server.RequestsTo(kDownload).size(), 1u);
}

TEST_F(CacheDownloadTest, APausedDownloadResumesFromItsProgressFileWithARange) {
  const std::string content = Put("/p/big.mp4", 600 * 1024, 3);
  m_server.Script("GET", kDownload, Reply::Bytes(content).Slow(std::chrono::milliseconds(2)));
  SCacheCaller caller;
  const uint32_t id = Video(caller, "/p/big.mp4");
  const std::wstring local = L"ZVCloud/Video/big.mp4";
  // Waits until two fifths are counted on disk: of 614400 bytes that is 245760. The pause then
  // falls inside the transfer, with data behind it to resume from and data ahead still to fetch.
  ASSERT_TRUE(PumpUntil([&] { return ReadResumeOffset(local) >= static_cast<int64_t>(content.size() * 2 / 5); }));
  m_manager->PauseDownload(id, MakeHttpDelegate(&caller, &SCacheCaller::OnPaused));
  ASSERT_TRUE(PumpUntil([&] { return caller.paused == 1; }));
  // Read after the pause was told, because the count can still grow until the transfer has really
  // stopped. The later Range check depends on this being the final value.
  const int64_t offset = ReadResumeOffset(local);
  ASSERT_GT(offset, 0);
  ASSERT_LT(offset, static_cast<int64_t>(content.size()));
  // A pause is not an end: the waiter stays registered and hears its completion under the same id
  // after the resume.
  EXPECT_EQ(caller.completions, 0);
  m_manager->ResumeDownload(id);
  ASSERT_TRUE(Completed(caller));
  EXPECT_EQ(caller.last.taskId, id);
  EXPECT_TRUE(ReadFile(CacheFile("Video/big.mp4")) == content);
  EXPECT_FALSE(fs::exists(CacheFile("Video/big.mp4.zvs")));
  const auto requests = m_server.RequestsTo(kDownload);
  ASSERT_EQ(requests.size(), 2u);
  // The second request asks from the counted offset to the end. With 245760 bytes on disk the
  // header would read bytes=245760-.
  EXPECT_EQ(requests[1].Header("Range"), "bytes=" + std::to_string(offset) + "-");
}

// A resume overtakes a pause that is still pending. The download has to finish whole, and the
// pause delegate has to stay silent, since the caller no longer wants a paused task.
TEST_F(CacheDownloadTest, AResumeAskedBeforeThePauseTookEffectRestartsWithoutTellingThePause) {
  const std::string content = Put("/p/quick.mp4", 300 * 1024, 4);
  m_server.Script("GET", kDownload, Reply::Bytes(content).Slow(std::chrono::milliseconds(2)));
  SCacheCaller caller;
  const uint32_t id = Video(caller, "/p/quick.mp4");
  ASSERT_TRUE(PumpUntil([&] { return ReadResumeOffset(L"ZVCloud/Video/quick.mp4") > 0; }));
  m_manager->PauseDownload(id, MakeHttpDelegate(&caller, &SCacheCaller::OnPaused));
  // Called with no pumping in between, so the test has not yet heard that the pause took effect.
  m_manager->ResumeDownload(id);
  ASSERT_TRUE(Completed(caller));
  EXPECT_EQ(caller.paused, 0);
  EXPECT_TRUE(ReadFile(CacheFile("Video/quick.mp4")) == content);
}

// A leftover of 1000 bytes makes the engine ask for a continuation, and both replies fail to give
// one. Appending the whole file to those bytes would corrupt it, so the attempt ends as failed and
// its partial files are removed.
TEST_F(CacheDownloadTest, AContinuationAnsweredWithTheWholeFileOrRefusedStartsOver) {
  struct SCase {
    const char* name;
    Reply reply;
  };
  const std::string content = Put("/r/range.mp4", 64 * 1024, 5);
  for (SCase item : {SCase{"range ignored", Reply::Bytes(content).IgnoringRange()},
                     SCase{"range refused", Reply::Json(R"({"code":"RANGE"})", 416)}}) {
    // A partial attempt of 1000 bytes left on disk.
    std::ofstream(CacheFile("Video/range.mp4.zvf"), std::ios::binary) << content.substr(0, 1000);
    // The count has to match the 1000 bytes in the data file, and it is written in the encoding
    // that ReadResumeOffset understands.
    std::ofstream(CacheFile("Video/range.mp4.zvs"), std::ios::binary) << EncodeResumeOffset(1000);
    m_server.Script("GET", kDownload, item.reply);
    SCacheCaller caller;
    ASSERT_NE(Video(caller, "/r/range.mp4"), 0u) << item.name;
    ASSERT_TRUE(Completed(caller)) << item.name;
    // The failure is reported to the caller; the manager does not quietly fetch the file again
    // within the same task.
    EXPECT_TRUE(caller.last.path.empty()) << item.name;
    EXPECT_NE(caller.last.code, 0) << item.name;
    EXPECT_FALSE(fs::exists(CacheFile("Video/range.mp4"))) << item.name;
    EXPECT_FALSE(fs::exists(CacheFile("Video/range.mp4.zvf"))) << item.name;
    EXPECT_FALSE(fs::exists(CacheFile("Video/range.mp4.zvs"))) << item.name;
  }
  // With no scripted reply left, the stored bytes answer. No count file remains either, so this
  // request begins at byte zero.
  SCacheCaller again;
  Video(again, "/r/range.mp4");
  ASSERT_TRUE(Completed(again));
  EXPECT_TRUE(ReadFile(CacheFile("Video/range.mp4")) == content) << "the next request starts from the beginning";
}

// Each of these replies ends with a completion that has no path, and no file appears under the
// final name, where a later lookup would take it for a complete one.
TEST_F(CacheDownloadTest, AnswersThatAreNotTheWholeFileNeverLandAsComplete) {
  const std::string content = Put("/c/cut.mp4", 64 * 1024, 6);
  struct SCase {
    const char* name;
    Reply reply;
  };
  for (SCase item : {SCase{"no length", Reply::Bytes(content).IgnoringRange()},
                     SCase{"zero length", Reply::Bytes("")},
                     SCase{"cut off", Reply::Bytes(content).CutAfter(20 * 1024)}}) {
    m_server.Script("GET", kDownload, item.reply);
    SCacheCaller caller;
    ASSERT_NE(Video(caller, "/c/cut.mp4"), 0u) << item.name;
    ASSERT_TRUE(Completed(caller)) << item.name;
    EXPECT_TRUE(caller.last.path.empty()) << item.name;
    EXPECT_FALSE(fs::exists(CacheFile("Video/cut.mp4"))) << item.name;
  }
  // At most 20480 of the 65536 bytes arrived in the last case, so the count has to stay below the
  // full size.
  EXPECT_LT(ReadResumeOffset(L"ZVCloud/Video/cut.mp4"), static_cast<int64_t>(content.size()))
      << "a cut-off answer leaves its partial files for a later resume";
}

TEST_F(CacheDownloadTest, AMissingFileIsReportedOnceWithoutTheSessionToken) {
  // The cloud may announce a missing file with an error status or inside a successful answer. Both
  // have to be recognised, so the loop runs once for each.
  for (int status : {404, 200}) {
    m_server.Script("GET", kDownload, cloudsim::DownloadMissing("/vr/gone.zip", status));
    SCacheCaller caller;
    ASSERT_NE(m_manager->Download(ECacheKind::kVRResource, caller.Completion(), caller.Progress(),
                                  {L"${ref-path}/vr/gone.zip&session=secret-token"}, &caller, L""),
              0u);
    ASSERT_TRUE(Completed(caller)) << status;
    EXPECT_TRUE(caller.last.path.empty()) << status;
    EXPECT_FALSE(fs::exists(CacheFile("VRResource/gone.zip"))) << status;
    // The report travels as a request of its own and may arrive after the completion, hence the
    // pumping. Reports add up over the loop: one after 404, two after 200.
    ASSERT_TRUE(PumpUntil([&] { return Reports().size() == (status == 404 ? 1u : 2u); })) << status;
  }
  const auto downloads = m_server.RequestsTo(kDownload);
  EXPECT_EQ(downloads[0].Query("session"), "secret-token") << "the download itself carries the session";
  for (const auto& report : Reports()) {
    EXPECT_EQ(report.body.find("secret-token"), std::string::npos);
    // The whole body is compared, which fixes the address in the report to the path alone, with
    // the session cut off.
    EXPECT_EQ(report.body, "missing_resource=[File Missing]: /v0.1/download?path=/vr/gone.zip");
  }
}

// A hit needs no network but still answers through the message loop, so a caller has received its
// task id before it hears the completion.
TEST_F(CacheDownloadTest, ACachedFileIsAnsweredLaterByTheWorkerAndACancelledAnswerIsDropped) {
  const std::string content = Put("/h/hit.mp4", 10 * 1024, 7);
  SCacheCaller first;
  Video(first, "/h/hit.mp4", L"1.0");
  ASSERT_TRUE(Completed(first));
  // Forgets the first download, so that the counts below cover the hits alone.
  m_server.ClearRequests();
  SCacheCaller hit;
  const uint32_t id = Video(hit, "/h/hit.mp4", L"1.0");
  EXPECT_NE(id, 0u);
  EXPECT_EQ(hit.completions, 0) << "never inside the call";
  ASSERT_TRUE(Completed(hit));
  EXPECT_EQ(hit.last.code, 0);
  EXPECT_EQ(hit.last.taskId, id);
  EXPECT_EQ(hit.last.total, static_cast<int64_t>(content.size()));
  EXPECT_FLOAT_EQ(hit.last.progress, 1.0f);
  EXPECT_EQ(hit.last.listener, &hit);
  EXPECT_TRUE(m_server.RequestsTo(kDownload).empty());

  SCacheCaller cancelled;
  // Cancelled by its id before any pumping, while the answer is still on its way.
  m_manager->CancelDownload(Video(cancelled, "/h/hit.mp4"));
  // Asked after the cancelled request, so its answer marks the time by which the cancelled one
  // would have been heard.
  SCacheCaller after;
  Video(after, "/h/hit.mp4");
  ASSERT_TRUE(Completed(after));
  EXPECT_EQ(cancelled.completions, 0);

  SCacheCaller stale;
  Video(stale, "/h/hit.mp4", L"2.0");
  ASSERT_TRUE(Completed(stale));
  // The count since the clearing is one, so the two requests made without a tag were answered from
  // the cache as well.
  EXPECT_EQ(m_server.RequestsTo(kDownload).size(), 1u) << "a different tag downloads again";
}

TEST_F(CacheDownloadTest, NothingFiresAfterCancelAllDownloadsAndTheHistoryIsSaved) {
  const std::string content = Put("/a/long.mp4", 400 * 1024, 8);
  Put("/a/short.mp4", 1000, 9);
  // A finished download first, so that the history has an entry to save when everything is
  // cancelled.
  SCacheCaller done;
  Video(done, "/a/short.mp4");
  ASSERT_TRUE(Completed(done));
  m_server.Script("GET", kDownload, Reply::Bytes(content).Slow(std::chrono::milliseconds(5)));
  SCacheCaller running;
  const uint32_t id = Video(running, "/a/long.mp4");
  // A count above zero proves that data is arriving, so the cancel hits a running transfer and not
  // a queued one.
  ASSERT_TRUE(PumpUntil([&] { return ReadResumeOffset(L"ZVCloud/Video/long.mp4") > 0; }));
  const size_t progressSeen = running.progress.size();
  m_manager->CancelAllDownloads();
  EXPECT_EQ(m_manager->GetWaiterCount(id), 0);
  // Long enough for the slow answer's next chunks and the engine's end of the task.
  PumpUntil([] { return false; }, std::chrono::seconds(2));
  EXPECT_EQ(running.completions, 0);
  EXPECT_EQ(running.progress.size(), progressSeen);
  const SDownloadRecords saved = DecodeHistory(ReadFile(CacheFile("history.dat")), GetFontDirectory());
  // The history is keyed by the number made from the reduced address. A missing entry makes at()
  // throw, which fails the test.
  EXPECT_EQ(saved.paths.at(DownloadKey(L"/v0.1/download?path=/a/short.mp4")), L"ZVCloud/Video/short.mp4");
}

TEST_F(CacheDownloadTest, RecordsAnswerLookupsByPathTagAndIdentifier) {
  Put("/i/p.png", 2000, 10);
  SCacheCaller caller;
  // The identifier g7 and the size 0 go into the file name, giving p_g7_0.png, and the tag 1.0 is
  // kept with the record for the lookups below.
  ASSERT_NE(m_manager->Download(ECacheKind::kImageEx, caller.Completion(), caller.Progress(),
                                {L"${ref-path}/i/p.png", L"g7", 0}, &caller, L"1.0"),
            0u);
  ASSERT_TRUE(Completed(caller));
  std::wstring full;
  // An empty tag accepts whatever version is recorded, while a given tag has to match. The output
  // pointer may be null when just the answer matters.
  EXPECT_TRUE(m_manager->GetLocalPathForResource(L"${ref-path}/i/p.png", L"", &full, L""));
  EXPECT_EQ(full, FromFsPath(CacheFile("Image/p_g7_0.png")));
  EXPECT_TRUE(m_manager->GetLocalPathForResource(L"${ref-path}/i/p.png", L"1.0", nullptr, L""));
  EXPECT_FALSE(m_manager->GetLocalPathForResource(L"${ref-path}/i/p.png", L"2.0", nullptr, L""));
  // The suffix becomes part of the address, so this asks for another size of the picture, which
  // was not downloaded.
  EXPECT_FALSE(m_manager->GetLocalPathForResource(L"${ref-path}/i/p.png", L"", nullptr, L"&size=240"));
  EXPECT_TRUE(m_manager->IsResourceCached(L"g7", L"1.0"));
  EXPECT_FALSE(m_manager->IsResourceCached(L"g7", L"2.0"));
  // A record alone is not enough: with the file gone, lookups by path and by identifier both have
  // to say no.
  fs::remove(CacheFile("Image/p_g7_0.png"));
  EXPECT_FALSE(m_manager->GetLocalPathForResource(L"${ref-path}/i/p.png", L"", nullptr, L""));
  EXPECT_FALSE(m_manager->IsResourceCached(L"g7", L"1.0"));
}

TEST_F(CacheDownloadTest, ADetachedOrCancelledCallerHearsNothingMore) {
  const std::string content = Put("/d/shared.mp4", 300 * 1024, 12);
  m_server.Script("GET", kDownload, Reply::Bytes(content).Slow(std::chrono::milliseconds(2)));
  SCacheCaller leaving;
  SCacheCaller staying;
  const uint32_t id = Video(leaving, "/d/shared.mp4");
  Video(staying, "/d/shared.mp4");
  // These are separate delegate objects, so the manager has to find the registered ones by
  // comparing them and not by their place in memory.
  const auto completion = leaving.Completion();
  const auto progress = leaving.Progress();
  m_manager->RemoveListeners(id, &completion, &progress);
  EXPECT_EQ(m_manager->GetWaiterCount(id), 1);
  ASSERT_TRUE(Completed(staying));
  EXPECT_EQ(leaving.completions, 0);

  const std::string other = Put("/d/cancel.mp4", 400 * 1024, 13);
  m_server.Script("GET", kDownload, Reply::Bytes(other).Slow(std::chrono::milliseconds(5)));
  SCacheCaller cancelled;
  const uint32_t running = Video(cancelled, "/d/cancel.mp4");
  ASSERT_TRUE(PumpUntil([&] { return ReadResumeOffset(L"ZVCloud/Video/cancel.mp4") > 0; }));
  m_manager->CancelDownload(running);
  // Taken after the cancel with no pumping between, so any notice counted later was delivered
  // after it.
  const size_t seen = cancelled.progress.size();
  // Two seconds give chunks still under way and the end of the task time to show up if they were
  // wrongly passed on.
  PumpUntil([] { return false; }, std::chrono::seconds(2));
  EXPECT_EQ(cancelled.completions, 0);
  EXPECT_EQ(cancelled.progress.size(), seen);
  EXPECT_TRUE(fs::exists(CacheFile("Video/cancel.mp4.zvf"))) << "a later request continues from the partial files";
  EXPECT_TRUE(fs::exists(CacheFile("Video/cancel.mp4.zvs")));
}

TEST_F(CacheDownloadTest, AFileThatCannotTakeItsPlaceIsReportedAsNoPath) {
  Put("/b/blocked.mp4", 5000, 14);
  // A folder with something inside it holds the final name, so the finished data cannot be moved
  // there although every byte arrived.
  fs::create_directories(CacheFile("Video/blocked.mp4/inside"));
  SCacheCaller caller;
  Video(caller, "/b/blocked.mp4");
  ASSERT_TRUE(Completed(caller));
  EXPECT_TRUE(caller.last.path.empty());
}

TEST_F(CacheDownloadTest, ACachedFileAskedForBeforeTheMainFrameExistsIsDropped) {
  Put("/n/early.mp4", 1000, 15);
  SCacheCaller first;
  Video(first, "/n/early.mp4");
  ASSERT_TRUE(Completed(first));
  // Without a window the worker's answer has nowhere to be delivered. The request still gets an
  // id, but its answer is dropped and not kept for later.
  m_manager->SetNotifyWindow(nullptr);
  SCacheCaller early;
  const uint32_t id = Video(early, "/n/early.mp4");
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  m_manager->SetNotifyWindow(NotifyWindow());
  SCacheCaller later;
  Video(later, "/n/early.mp4");
  // The later request succeeds once the window is back, while the early one stays unanswered,
  // which shows that nothing was held over.
  ASSERT_TRUE(Completed(later));
  EXPECT_EQ(early.completions, 0);
  EXPECT_NE(id, 0u);
}

TEST_F(CacheDownloadTest, ProgressFilesOfFourAndEightBytesBothRead) {
  const std::wstring local = L"ZVCloud/Video/count.mp4";
  // The first two counts fit in four bytes. The last, 4886718345, is above 4294967295 and takes
  // eight.
  for (const int64_t written : {int64_t{0}, int64_t{123456}, int64_t{0x123456789}}) {
    std::ofstream(CacheFile("Video/count.mp4.zvs"), std::ios::binary) << EncodeResumeOffset(written);
    EXPECT_EQ(ReadResumeOffset(local), written);
  }
  std::ofstream(CacheFile("Video/count.mp4.zvs"), std::ios::binary) << "ab";
  // Two bytes are neither form, so the count reads as zero and a download would start from the
  // beginning.
  EXPECT_EQ(ReadResumeOffset(local), 0);
}

TEST_F(CacheDownloadTest, AFontComesFromItsWholeAddressIntoTheFontFolder) {
  const std::string content = Pattern(3000, 11);
  m_server.Answer("GET", "/fonts/Kai.ttf", Reply::Bytes(content));
  const fs::path fonts = Root() / "fonts";
  CJsonConfig::GetInstance()->SetString(L"config", L"FontDirectory", FromFsPath(fonts));
  SCacheCaller caller;
  // A font keeps its full address, host included, and lands in the configured folder outside the
  // cache tree, so the completion gives that path.
  ASSERT_NE(m_manager->Download(ECacheKind::kFont, caller.Completion(), caller.Progress(),
                                {Utf8ToWide(m_server.Url("/fonts/Kai.ttf"))}, &caller, L""),
            0u);
  ASSERT_TRUE(Completed(caller));
  EXPECT_EQ(caller.last.path, FromFsPath(fonts / "Kai.ttf"));
  EXPECT_TRUE(ReadFile(fonts / "Kai.ttf") == content);
}

TEST_F(CacheDownloadTest, InitializeMakesTheFourteenFoldersAndRefusedRequestsQueueNothing) {
  int folders = 0;
  for (const auto& entry : fs::directory_iterator(CacheFile(""))) {
    folders += entry.is_directory() ? 1 : 0;
  }
  EXPECT_EQ(folders, 14);
  SCacheCaller caller;
  // For this kind the identifier names a folder, and this one would climb out of the cache. The
  // request is refused before it is queued: id 0 and no notice.
  EXPECT_EQ(m_manager->Download(ECacheKind::kZvpCourse, caller.Completion(), caller.Progress(),
                                {L"${ref-path}/z/c.zvp", L"../../escape"}, &caller, L""),
            0u);
  EXPECT_EQ(caller.queueNotices, 0);
  // A manager that was not initialised has to answer with 0 as well.
  CZVCloudFileManager uninitialised;
  CHttpDelegateStatic none(nullptr);
  EXPECT_EQ(uninitialised.StartDownload(none, none, L"/v0.1/download?path=/a", L"ZVCloud/Video/a", 0, none, nullptr,
                                        L"", L""),
            0u);
}

}  // namespace
}  // namespace orva::test
