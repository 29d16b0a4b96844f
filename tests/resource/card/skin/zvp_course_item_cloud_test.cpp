// The interactive courseware cards against the loopback courseware service:
// details asked for again after each "LC/WAIT" with a pause and a bound, the
// cached package kept only while its MD5 matches, the package unpacked by the
// zip helper and played on page 4, and the second format's file handed to the
// main window by copy-data 1001.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings/app_settings.h"
#include "core/files/file_helpers.h"
#include "platform/win/copy_data.h"
#include "platform/win/messages.h"
#include "resource/card/skin/zvp_course_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/cloudsim/courseware_service_module.h"
#include "tests/support/open_file_recorder.h"
#include "tests/support/procedure_window.h"
#include "tests/support/raw_zip.h"
#include "tests/support/recording_routing_services.h"

namespace orva::test {
namespace {

using cloudsim::CoursewareServiceModule;
using cloudsim::Reply;

// The fixture points the courseware host setting at the loopback server, which answers with waits,
// details or scripted replies. A card's progress is then read from three places: the server's
// request log, the player calls kept by routing, and the toast. Each test waits for the last
// visible effect before it counts requests.
class ZvpCourseItemCloudTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    std::filesystem::create_directories(Home() / "bin");
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
    GetAppSettings()->WriteString(setting::kCoursewareHost, ServerHost());
    // Keeps the pause between two rounds to 5 milliseconds, so tests with several waits stay
    // short.
    GetAppSettings()->WriteString(setting::kCoursewareWaitMs, L"5");
  }
  // Writes the fields in the order the card reads them, with an integer between the file address
  // and the last three texts. The first format leaves the file address empty; the second needs it.
  template <typename Card>
  Card* AddCard(const std::wstring& identifier, const std::wstring& file = L"") {
    CByteStream stream(1024);
    stream.WriteWString(L"magnets");
    stream.WriteWString(identifier);
    stream.WriteWString(file);
    stream.WriteInt(2);
    stream.WriteWString(L"dropped");
    stream.WriteWString(L"dropped");
    stream.WriteWString(L"{}");
    return m_window.AddFrom<Card>([] { return new Card; }, stream);
  }
  // Called again wherever an MD5 is expected, so it has to give the same bytes each time.
  static std::string Package() { return CRawZip::Of({{"main.xml", "<course><pages/></course>"}}); }
  size_t DetailsRequests(const std::string& id) { return m_server.RequestsTo(CoursewareServiceModule::DetailsPath(id)).size(); }
  size_t PackageDownloads() { return m_server.RequestsTo("/v0.1/download").size(); }
  bool Idle(CCloudItemUI* card) {
    return PumpUntil([&] { return !m_window.List()->GetManager()->FindSubControlByName(card, L"progress")->IsVisible(); });
  }
  // Keeps just the calls that open the player, so that other routing traffic does not disturb the
  // counts.
  std::vector<std::string> PlayerCalls() const {
    std::vector<std::string> shown;
    for (const std::string& call : routing.calls) {
      if (call.rfind("CoursePlay.ShowUrl", 0) == 0) shown.push_back(call);
    }
    return shown;
  }

  CoursewareServiceModule& m_coursewares = m_server.AddModule<CoursewareServiceModule>(m_store);
  CRecordingRoutingServices routing;
};

TEST_F(ZvpCourseItemCloudTest, WaitRoundsPauseUntilTheDetailsComeThenThePackageIsUnpackedAndPlayed) {
  // The service answers three times with a wait before it gives the details, which makes four
  // requests in all.
  m_coursewares.Publish("zvp-1", Package(), 3);
  auto* card = AddCard<CZvpCourseItemUI>(L"zvp-1");
  EXPECT_FALSE(card->GetButtonText(0)->empty());
  card->OnDrop();
  // Playing is the last step of the chain, so once the call is there the request counts below are
  // final.
  ASSERT_TRUE(PumpUntil([&] { return !PlayerCalls().empty(); }));
  EXPECT_EQ(DetailsRequests("zvp-1"), 4u) << "three waits, then the details";
  EXPECT_EQ(PackageDownloads(), 1u);
  EXPECT_EQ(card->PackageMd5(), Utf8ToWide(cloudsim::ContentStore::Md5Hex(Package())));

  const std::filesystem::path archive = ToFsPath(card->CachedPackagePath());
  // The folder has the archive's name without its extension, so a package a.zip would be unpacked
  // into a folder a next to it.
  const std::filesystem::path folder = archive.parent_path() / archive.stem();
  EXPECT_TRUE(std::filesystem::exists(folder / "main.xml")) << "unpacked beside the archive";
  ASSERT_EQ(PlayerCalls().size(), 1u);
  EXPECT_TRUE(PlayerCalls()[0].starts_with("CoursePlay.ShowUrl(4,")) << PlayerCalls()[0];
  EXPECT_TRUE(PlayerCalls()[0].ends_with(",1)")) << "centred";
  EXPECT_TRUE(Idle(card));
  EXPECT_TRUE(LastToast().empty());
}

TEST_F(ZvpCourseItemCloudTest, TheCachedPackageIsKeptOnlyWhileItsMd5MatchesAndIsUnpackedAgainEachTime) {
  m_coursewares.Publish("zvp-2", Package());
  auto* card = AddCard<CZvpCourseItemUI>(L"zvp-2");
  DuiLib::TNotifyUI notify;
  card->OnToolbarButton(0, notify);
  ASSERT_TRUE(PumpUntil([&] { return PlayerCalls().size() == 1; }));
  ASSERT_TRUE(Idle(card));
  // Called without an argument, replace_extension removes the extension and so gives the unpacked
  // folder. Deleting main.xml there makes a second unpacking visible.
  const std::filesystem::path main = ToFsPath(card->CachedPackagePath()).replace_extension() / "main.xml";
  std::filesystem::remove(main);

  card->OnToolbarButton(0, notify);
  ASSERT_TRUE(PumpUntil([&] { return PlayerCalls().size() == 2; }));
  // Still the one download of the first play; the second press used the archive on disk.
  EXPECT_EQ(PackageDownloads(), 1u) << "a package whose MD5 matches is not fetched again";
  EXPECT_TRUE(std::filesystem::exists(main)) << "but unpacked again";
  // The card must have finished with the archive before the test overwrites it.
  ASSERT_TRUE(Idle(card));

  {
    // The inner scope closes the stream, so the changed bytes are on disk before the button is
    // pressed again.
    std::ofstream changed(ToFsPath(card->CachedPackagePath()), std::ios::binary | std::ios::trunc);
    changed << "an older package";
  }
  card->OnToolbarButton(0, notify);
  ASSERT_TRUE(PumpUntil([&] { return PlayerCalls().size() == 3; }));
  EXPECT_EQ(PackageDownloads(), 2u) << "one that differs is deleted and fetched";
  // The file on disk is checked too, since a second download alone would not prove that it
  // replaced the changed one.
  EXPECT_EQ(GetFileMd5(card->CachedPackagePath()), cloudsim::ContentStore::Md5Hex(Package()));
}

TEST_F(ZvpCourseItemCloudTest, AnswersThatAreNeitherDetailsNorWaitingEndWithTheFailureToast) {
  // Each answer misses one condition: a field is absent or has the wrong type, the code differs in
  // case, the text does not parse, or the status is an error.
  const std::vector<std::pair<std::string, Reply>> answers = {
      {"only url", Reply::Json(R"({"url":"${ref-path}/zvp/x.zip"})")},
      {"only md5", Reply::Json(R"({"md5":"0123"})")},
      {"wait in other case", Reply::Json(R"({"code":"lc/wait"})")},
      {"not JSON", Reply::Json("<html>busy</html>")},
      {"md5 not text", Reply::Json(R"({"md5":5,"url":"${ref-path}/zvp/x.zip"})")},
      {"server error", Reply::Json(R"({"code":"LC/NOT_FOUND"})", 404)},
  };
  // Real details are ready behind every scripted answer. A card that asked a second time would get
  // them and play, so the single request and the missing player call both show that it gave up.
  m_coursewares.Publish("zvp-3", Package());
  auto* card = AddCard<CZvpCourseItemUI>(L"zvp-3");
  for (const auto& [name, reply] : answers) {
    SCOPED_TRACE(name);
    // The same card serves all the answers, so the request log and the toast of the previous one
    // have to go first.
    m_server.ClearRequests();
    CToast::GetInstance()->HideToast();
    m_server.Script("GET", CoursewareServiceModule::DetailsPath("zvp-3"), reply);
    card->OnDrop();
    ASSERT_TRUE(Idle(card));
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123005).GetData());
    EXPECT_EQ(DetailsRequests("zvp-3"), 1u);
    EXPECT_EQ(PackageDownloads(), 0u);
  }
  EXPECT_TRUE(PlayerCalls().empty());
}

TEST_F(ZvpCourseItemCloudTest, WaitingEndsAfterTheBoundWithTheFailureToast) {
  GetAppSettings()->WriteString(setting::kCoursewareWaitRounds, L"2");
  // With 50 waits the details stay far out of reach, so it is the bound of 2 that ends the asking.
  m_coursewares.Publish("zvp-4", Package(), 50);
  auto* card = AddCard<CZvpCourseItemUI>(L"zvp-4");
  card->OnDrop();
  ASSERT_TRUE(Idle(card));
  // One first request plus two rounds makes three.
  EXPECT_EQ(DetailsRequests("zvp-4"), 3u) << "the first answer and two more rounds";
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123005).GetData());
  EXPECT_EQ(PackageDownloads(), 0u);
}

TEST_F(ZvpCourseItemCloudTest, ACardThatGoesWhileWaitingHearsNothingAndAsksNoMore) {
  m_coursewares.Publish("zvp-5", Package(), 1);
  // The scripted wait is held back for 50 milliseconds, which leaves time to remove the card while
  // its answer is still on the way.
  m_server.Script("GET", CoursewareServiceModule::DetailsPath("zvp-5"),
                  Reply::Json(R"({"code":"LC/WAIT"})").Slow(std::chrono::milliseconds(50)));
  auto* card = AddCard<CZvpCourseItemUI>(L"zvp-5");
  card->OnDrop();
  // The request must have reached the server first; otherwise the card would go before it had
  // asked anything.
  ASSERT_TRUE(PumpUntil([&] { return DetailsRequests("zvp-5") == 1; }));
  // The card pointer must not be used after this.
  m_window.List()->Remove(card);
  // Another card's full round shows the engine delivered what was pending.
  auto* other = AddCard<CZvpCourseItemUI>(L"zvp-5");
  other->OnDrop();
  ASSERT_TRUE(PumpUntil([&] { return PlayerCalls().size() == 1; }));
  // One request from the removed card, then one published wait and the details for the other. A
  // further request by the removed card would make four.
  EXPECT_EQ(DetailsRequests("zvp-5"), 3u) << "the gone card's one, the other's wait and details";
  EXPECT_TRUE(LastToast().empty());
}

TEST_F(ZvpCourseItemCloudTest, TheSecondFormatHandsItsFileToTheMainWindowOnceWithItsTerminatorCounted) {
  // The recorder's list is not part of the fixture, so it may still hold entries from before this
  // test.
  OpenedFiles().clear();
  CProcedureWindow frame(L"OrvaZvpxFrame", &RecordOpenFile);
  // The application's main window is replaced by the recording one for this test. It is put back
  // at the end, because the frame is destroyed when the test returns.
  m_app.m_pMainWnd = CWnd::FromHandle(frame.Window());
  m_store->Put("/zvpx/magnets.zvpx", "interactive file");
  auto* card = AddCard<CZvpxCourseItemUI>(L"zvpx-1", L"${ref-path}/zvpx/magnets.zvpx");
  card->OnDrop();
  ASSERT_TRUE(PumpUntil([&] { return !OpenedFiles().empty(); }));
  ASSERT_TRUE(Idle(card));
  ASSERT_EQ(OpenedFiles().size(), 1u);
  const std::u16string& sent = OpenedFiles()[0];
  // Stops the test here when nothing was sent, since back needs at least one character.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), u'\0') << "the byte count includes the terminating NUL";
  // Drops the terminating NUL: a path of n characters arrives as n + 1.
  const std::wstring path = Utf16ToWide(sent.substr(0, sent.size() - 1));
  EXPECT_TRUE(path.ends_with(L"magnets.zvpx")) << WideToUtf8(path);
  EXPECT_EQ(ReadWholeFile(path, true), "interactive file");
  EXPECT_TRUE(PlayerCalls().empty());

  // Without a file address nothing is asked and no toast is shown.
  m_server.ClearRequests();
  auto* empty = AddCard<CZvpxCourseItemUI>(L"zvpx-2");
  empty->OnDrop();
  EXPECT_TRUE(Idle(empty));
  EXPECT_TRUE(m_server.Requests().empty());
  // The count is still the one from the first card, so the card without an address handed nothing
  // over.
  EXPECT_EQ(OpenedFiles().size(), 1u);
  m_app.m_pMainWnd = CWnd::FromHandle(m_main);
}

}  // namespace
}  // namespace orva::test
