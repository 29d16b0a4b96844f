// Interactive courseware cards of cloudsim's list, made by the card factory:
// the first format's button asks the courseware service, pauses between its
// "LC/WAIT" answers, downloads the package once, unpacks it beside the archive
// and shows its main page in the course player; the second format's file is
// opened by the main window under the courseware's title. Failures, hostile
// archives, the bound on waiting and a cancel while asking leave nothing shown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/settings/app_settings.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "resource/card/skin/zvp_course_item_ui.h"
#include "resource/download/zvp_downloader.h"
#include "resource/kinds/cloud_zvp_handlers.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/courseware_service_module.h"
#include "tests/support/open_file_recorder.h"
#include "tests/support/procedure_window.h"
#include "tests/support/raw_zip.h"
#include "tests/support/recording_routing_services.h"

namespace orva::test {
namespace {

using cloudsim::CoursewareServiceModule;
using cloudsim::Reply;
using Lists = cloudsim::ResourceListsModule;

// The identifier must be one of cloudsim's listed coursewares, since CardOf finds the card by
// comparing it with each handler's own.
constexpr const char* kZvpCourseware = "b1000000-0000-4000-8000-000000000001";

// A test publishes a package with a number of waits, presses the card, then counts server requests
// and player calls. Request counts add up over presses until ClearRequests; player calls add up
// over the whole test.
class ZvpHandlerTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so it has to be checked before
    // the host is used here.
    if (HasFatalFailure()) return;
    PlaceZipHelper();
    GetAppSettings()->WriteString(setting::kCoursewareHost, ServerHost());
    // The pacing checks below count on this 100 ms pause between asks.
    GetAppSettings()->WriteString(setting::kCoursewareWaitMs, L"100");
    // The recorder is reached through a free function, not a member of the fixture, so files
    // opened by an earlier test are dropped first.
    OpenedFiles().clear();
  }
  CResourceItemExUI* CardOf(const char* identifier, const char* chapter = Lists::kSectionOne, int cardKind = 0) {
    for (CResourceItemExUI* card : ShowCards(1, chapter, cardKind)) {
      if (card->GetHandler()->GetIdentifier() == Utf8ToWide(identifier)) return card;
    }
    // ADD_FAILURE records the failure but goes on, so a null card is returned and callers assert
    // on it before use.
    ADD_FAILURE() << "no card of " << identifier;
    return nullptr;
  }
  static std::string Package() { return CRawZip::Of({{"main.xml", "<course><pages/></course>"}}); }
  // Counts asks for this one identifier only, while the count below takes in every archive
  // request, answered or not.
  size_t Asks() { return m_server.RequestsTo(CoursewareServiceModule::DetailsPath(kZvpCourseware)).size(); }
  size_t ArchiveDownloads() { return m_server.RequestsTo("/v0.1/download").size(); }
  std::vector<std::string> PlayerCalls() const {
    std::vector<std::string> shown;
    for (const std::string& call : routing.calls) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (call.rfind("CoursePlay.ShowUrl", 0) == 0) shown.push_back(call);
    }
    return shown;
  }
  // Presses the card's button and waits until its download, and what follows it, has ended.
  void Press(CResourceItemExUI* card) {
    ClickThroughInput(FindCardControl(card, L"btn1"));
    auto* handler = dynamic_cast<CCloudResourceHandler*>(card->GetHandler());
    // A failed assertion returns from Press alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(handler, nullptr);
    // The download identifier is set by the time the click returns, so this wait cannot pass
    // before the download has begun.
    ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr && handler->PendingRequests() == 0; }));
  }

  CoursewareServiceModule& m_coursewares = m_server.AddModule<CoursewareServiceModule>(m_store);
  CRecordingRoutingServices routing;
};

TEST_F(ZvpHandlerTest, ThreeWaitsThenTheArchiveMakeFourPacedAsksOneDownloadAndThePlayedPage) {
  // Three waits: asks 1 to 3 are told to wait and ask 4 gets the archive.
  m_coursewares.Publish(kZvpCourseware, Package(), 3);
  CResourceItemExUI* card = CardOf(kZvpCourseware);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(dynamic_cast<CCloudZvpHandler*>(card->GetHandler()), nullptr) << "the factory makes the handler";
  const auto started = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(Press(card));
  // The page is shown after unpacking, so it is awaited on its own and not taken as done when
  // Press returns.
  ASSERT_TRUE(PumpUntil([&] { return !PlayerCalls().empty(); }));
  // Three pauses of 100 ms give at least 300 ms. Only the lower bound is checked, so a slow
  // machine does not fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300)) << "a pause after each wait";
  EXPECT_EQ(Asks(), 4u);
  EXPECT_EQ(ArchiveDownloads(), 1u);
  EXPECT_EQ(Registered(), 0) << "the download manager's entry ended";
  EXPECT_TRUE(inserts.seen.empty()) << "nothing goes on the slide";

  const std::wstring archive = CZvpDownloader::CachedArchivePath(
      Utf8ToWide(kZvpCourseware), L"${ref-path}/zvp/" + Utf8ToWide(kZvpCourseware) + L"_default_webp.zip");
  // An empty path would turn the folder check below into a look at a relative "main.xml".
  ASSERT_FALSE(archive.empty());
  // Without an argument, replace_extension drops the last extension: "x.zip" becomes the folder
  // "x" next to it.
  const std::filesystem::path folder = ToFsPath(archive).replace_extension();
  EXPECT_TRUE(std::filesystem::exists(folder / "main.xml")) << "unpacked beside the archive";
  ASSERT_EQ(PlayerCalls().size(), 1u);
  EXPECT_EQ(PlayerCalls()[0],
            "CoursePlay.ShowUrl(4," + WideToUtf8(CCloudZvpHandler::PlayerAddress(FromFsPath(folder / "main.xml"))) + ",1)");

  // Pressed again, the cached archive whose MD5 matches is not fetched again.
  ASSERT_NO_FATAL_FAILURE(Press(card));
  // The calls are cumulative, so the second press makes two, while the archive count stays at the
  // first press's one.
  ASSERT_TRUE(PumpUntil([&] { return PlayerCalls().size() == 2; }));
  EXPECT_EQ(ArchiveDownloads(), 1u);
}

TEST(ZvpPlayerAddress, BothPathsAreCodedAndTheMainPartTakesForwardSlashes) {
  const std::wstring player = UrlEncode(WideToUtf8(GetPlayerIndexPath()), true);
  struct SCase {
    std::wstring mainXml;
    std::wstring main;  // as the address carries it
  };
  // The comparison is exact, down to the case of the hex digits. A blank becomes "%20" and not
  // "+", a real "+" becomes "%2b", a backslash becomes "/", and each Chinese character becomes its
  // three UTF-8 bytes.
  const SCase cases[] = {
      {L"/data/ZvpCourse/x_default_webp/main.xml", L"data/ZvpCourse/x_default_webp/main.xml"},
      {L"/data/Zvp Course/细胞/main.xml", L"data/Zvp%20Course/%E7%BB%86%E8%83%9E/main.xml"},
      {L"/data/a+b\\c/main.xml", L"data/a%2bb/c/main.xml"},
  };
  for (const SCase& c : cases) {
    const std::wstring address = CCloudZvpHandler::PlayerAddress(c.mainXml);
    EXPECT_EQ(address, L"file:///" + player.substr(player.find_first_not_of(L'/')) + L"?main=/" + c.main +
                           L"&hidePage=toolbar&isPreview=true")
        << WideToUtf8(c.mainXml);
  }
}

TEST_F(ZvpHandlerTest, AnswersThatAreNoArchiveAndHostileArchivesShowNothingAndTellTheTeacherOnce) {
  struct SCase {
    const char* what;
    std::optional<Reply> answer;  // none: the package below is published
    std::string package;
    size_t downloads;
  };
  // This archive does hold a main.xml, so its second entry, which climbs out of the folder, is the
  // reason it must be refused.
  const std::string hostile = CRawZip::Of({{"main.xml", "<course/>"}, {"../escaped.txt", "out"}});
  // The first four answers give no address to fetch, hence no download. "archive not served"
  // counts one because the request is made even though it fails.
  const SCase cases[] = {
      {"md5 without url", Reply::Json(R"({"md5":"0123"})"), "", 0},
      {"another code", Reply::Json(R"({"code":"LC/NOT_READY"})"), "", 0},
      {"not JSON", Reply::Json("<html>busy</html>"), "", 0},
      {"refused", Reply::Json(R"({"code":"LC/NOT_FOUND"})", 404), "", 0},
      {"archive not served", Reply::Json(R"({"md5":"0123","url":"${ref-path}/zvp/none.zip"})"), "", 1},
      {"hostile archive", std::nullopt, hostile, 1},
      {"package without main.xml", std::nullopt, CRawZip::Of({{"index.html", "<p/>"}}), 1},
  };
  CResourceItemExUI* card = CardOf(kZvpCourseware);
  ASSERT_NE(card, nullptr);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests and the toast are reset for each case; otherwise the message of the case before
    // would pass for this one's.
    m_server.ClearRequests();
    CToast::GetInstance()->HideToast();
    if (c.answer) {
      m_server.Script("GET", CoursewareServiceModule::DetailsPath(kZvpCourseware), *c.answer);
    } else {
      m_coursewares.Publish(kZvpCourseware, c.package);
    }
    ASSERT_NO_FATAL_FAILURE(Press(card));
    // None of these answers is the wait code, so none may lead to a second ask.
    EXPECT_EQ(Asks(), 1u);
    EXPECT_EQ(ArchiveDownloads(), c.downloads);
    // The label decides the expected message, so renaming that case means changing this text too.
    // Its download succeeds and only the page is missing, so no toast is expected.
    const bool told = std::string(c.what) != "package without main.xml";
    EXPECT_EQ(LastToast(), told ? DuiLib::CLanguage::GetText(123038).GetData() : L"");
    if (CToast* toast = CToast::Existing()) {
      EXPECT_LE(toast->QueuedItems().size(), 1u) << "told once";
    }
    EXPECT_EQ(Registered(), 0);
  }
  EXPECT_TRUE(PlayerCalls().empty());
  // The whole root is searched because "../" would put the file outside the package's own folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
    EXPECT_NE(entry.path().filename(), "escaped.txt") << "nothing of a hostile archive is written";
  }
}

TEST_F(ZvpHandlerTest, WaitingEndsAtItsBoundAndACancelWhileAskingStopsTheAsking) {
  // A thousand waits outlast the test, so only the bound or the cancel can end the asking.
  m_coursewares.Publish(kZvpCourseware, Package(), 1000);
  CResourceItemExUI* card = CardOf(kZvpCourseware);
  ASSERT_NE(card, nullptr);
  auto* handler = dynamic_cast<CCloudZvpHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr);

  // With a limit of 0 seconds the first wait already ends the download, with the same message as
  // any other failure.
  GetAppSettings()->WriteString(setting::kCoursewarePackLimitSeconds, L"0");
  ASSERT_NO_FATAL_FAILURE(Press(card));
  EXPECT_EQ(Asks(), 1u) << "the first wait is past the bound";
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());

  // 600 seconds keeps the bound out of the way, so that the cancel is what stops the asking.
  GetAppSettings()->WriteString(setting::kCoursewarePackLimitSeconds, L"600");
  m_server.ClearRequests();
  ClickThroughInput(FindCardControl(card, L"btn1"));
  ASSERT_TRUE(PumpUntil([&] { return Asks() >= 2; })) << "waiting and asking again";
  CResourceDownloader* download = handler->GetDownloadId();
  ASSERT_NE(download, nullptr);
  download->Cancel();
  EXPECT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr; }));
  const size_t asked = Asks();
  // The condition never holds, so messages are pumped for the full second, room for about ten more
  // asks at 100 ms each.
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(Asks(), asked) << "no ask after the cancel";
  EXPECT_EQ(ArchiveDownloads(), 0u);
  EXPECT_EQ(Registered(), 0);
}

TEST_F(ZvpHandlerTest, APauseWhileTheServicePacksAsksNoMoreUntilTheResumeWhichGoesOnToThePage) {
  m_coursewares.Publish(kZvpCourseware, Package(), 2);
  CResourceItemExUI* card = CardOf(kZvpCourseware);
  ASSERT_NE(card, nullptr);
  auto* handler = dynamic_cast<CCloudZvpHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr);
  ClickThroughInput(FindCardControl(card, L"btn1"));
  CResourceDownloader* download = handler->GetDownloadId();
  ASSERT_NE(download, nullptr);
  // No messages are pumped between the click and the pause, so the first ask's answer is handled
  // while the download is paused.
  download->Pause();
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(Asks(), 1u) << "the answer to the pending ask asks nothing more while paused";
  // The handler must still hold the same download, or the pointer could not be resumed.
  ASSERT_EQ(handler->GetDownloadId(), download);
  download->Resume();
  ASSERT_TRUE(PumpUntil([&] { return !PlayerCalls().empty(); }));
  // Ask 1 was answered with the first wait during the pause; after the resume, ask 2 gets the
  // second wait and ask 3 the archive.
  EXPECT_EQ(Asks(), 3u) << "the resume's ask, its wait and the archive";
  EXPECT_EQ(ArchiveDownloads(), 1u);
}

TEST_F(ZvpHandlerTest, ButtonsOtherThanTheFormatsOwnDoNothingAndAnUnsafeIdentifierAsksNothing) {
  m_coursewares.Publish(kZvpCourseware, Package());
  CResourceItemExUI* card = CardOf(kZvpCourseware);
  ASSERT_NE(card, nullptr);
  DuiLib::TNotifyUI press{};
  press.wParam = 5;
  card->GetHandler()->OnButton(press);
  press.wParam = CCloudZvpXHandler::kOpenButton;
  // The second format's button number must mean nothing to a first-format card.
  card->GetHandler()->OnButton(press);
  ServePendingMessages();
  EXPECT_EQ(Asks(), 0u);

  for (const wchar_t* identifier : {L"../x", L"a/b", L"..", L""}) {
    EXPECT_TRUE(CZvpDownloader::PackagePath(identifier).empty()) << WideToUtf8(identifier);
  }
  // Unusual characters are coded, not refused: 课 becomes its UTF-8 bytes E8 AF BE and the blank
  // "%20".
  EXPECT_EQ(CZvpDownloader::PackagePath(L"课 1"), L"/v1.1/coursewares/%E8%AF%BE%201/actions/download");
}

TEST_F(ZvpHandlerTest, TheSecondFormatsFileOpensInTheMainWindowUnderItsTitle) {
  CProcedureWindow frame(L"OrvaZvpXFrame", &RecordOpenFile);
  m_app.m_pMainWnd = CWnd::FromHandle(frame.Window());
  m_store->Put("/zvpx/magnets.zvpx", "a presentation pack");
  // A second-format courseware of the platform, its pack on the content service.
  CByteStream record(1024);
  for (const wchar_t* text : {L"磁铁 1/2", L"zvpx-1", L"${ref-path}/zvpx/magnets.zvpx", L""}) record.WriteWString(text);
  // 19 is the length in bytes of "a presentation pack"; FileSize gives it back below.
  record.WriteInt(19);
  record.WriteInt(0);
  record.WriteInt(0);
  record.WriteWString(L"{}");
  // The record is rewound because ReadFrom reads from the current position, which writing left at
  // the end.
  record.position = 0;
  auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 11, 0, true));
  ASSERT_NE(card, nullptr);
  card->GetHandler()->ReadFrom(record);
  m_window.List()->Add(card);
  PaintWindow();
  auto* handler = dynamic_cast<CCloudZvpXHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr) << "the factory makes the second format's handler";
  EXPECT_EQ(handler->FileSize(), 19);
  ASSERT_NO_FATAL_FAILURE(Press(card));
  ASSERT_TRUE(PumpUntil([] { return !OpenedFiles().empty(); }));
  ASSERT_EQ(OpenedFiles().size(), 1u);
  const std::u16string& sent = OpenedFiles()[0];
  ASSERT_TRUE(!sent.empty() && sent.back() == u'\0') << "the file name goes with its terminator";
  // The terminator is cut off, since it would otherwise become part of the path.
  const std::filesystem::path opened = ToFsPath(Utf16ToWide(sent.substr(0, sent.size() - 1)));
  // A slash kept from the title would split the path and leave "2.zvpx" as the file name.
  EXPECT_EQ(FromFsPath(opened.filename()), L"磁铁 1_2.zvpx") << "the title made one safe name";
  EXPECT_EQ(ReadWholeFile(FromFsPath(opened), true), "a presentation pack");
  EXPECT_TRUE(PlayerCalls().empty());
  EXPECT_EQ(Asks(), 0u) << "the second format asks the courseware service nothing";
  EXPECT_EQ(Registered(), 0);
  m_app.m_pMainWnd = CWnd::FromHandle(m_main);
}

}  // namespace
}  // namespace orva::test
