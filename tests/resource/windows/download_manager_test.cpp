// The download manager beside the test's main window, fed by the real
// picture handler: an insert clicked on a picture card lists its download,
// which moves to the finished tab when it ends; a failed one stays with a
// retry button that fetches the picture again, and closing it hands its
// kept clone back to the registry. The header counts the registry.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "app/settings/app_settings.h"
#include "cloud/cache/cache_location.h"
#include "core/text/string_convert.h"
#include "resource/card/download_item_ui.h"
#include "resource/download/asset_downloader.h"
#include "resource/kinds/cloud_photo_handler.h"
#include "resource/windows/download_item_handler.h"
#include "resource/windows/download_manager_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/win/window_placement.h"
#include "tests/resource/kinds/handler_host_fixture.h"

namespace orva::test {
namespace {

constexpr const char* kFirstPicture = "/files/a1000000-0000-4000-8000-000000000001.png";

// The manager and the registry behind it are single instances shared by the whole process, so what
// a test leaves in them would show up in the next one. SetUp empties both lists, and the tests
// bring the registry back to zero themselves.
class DownloadManagerTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked here
    // before its window is used.
    if (HasFatalFailure()) return;
    // Creates the manager's window without showing it. Tests that need it visible call ShowDocked
    // again with true.
    Manager()->ShowDocked(m_window.GetHWND(), false);
    ASSERT_NE(Manager()->GetHWND(), nullptr);
    Manager()->DownloadingList()->RemoveAll();
    Manager()->DownloadedList()->RemoveAll();
  }
  void TearDown() override {
    // The window can be missing when SetUp stopped early. It is destroyed before the base
    // teardown, while the main window it is docked to still exists.
    if (Manager()->GetHWND() != nullptr) DestroyWindow(Manager()->GetHWND());
    HandlerHostTest::TearDown();
  }
  static CDownloadManagerUI* Manager() { return CDownloadManagerUI::GetInstance(); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return Manager()->GetPaintManager().FindControl(name); }
  static int Count(DuiLib::CContainerUI* list) { return list->GetCount(); }
  // Null when there is no item at the index or it is not a download entry.
  CDownloadItemUI* Entry(DuiLib::CContainerUI* list, int index = 0) {
    return dynamic_cast<CDownloadItemUI*>(list->GetItemAt(index));
  }
  // Notifies the manager directly instead of going through mouse input, so it also works while the
  // window is hidden. The ASSERT leaves only this helper, not the test that called it.
  void Click(DuiLib::CControlUI* control) {
    ASSERT_NE(control, nullptr);
    Manager()->GetPaintManager().SendNotify(control, L"click");
  }
  // A picture card's insert (the host's answers counted from here), with the picture not yet in the cache; the
  // picture's address answers so `times` times (its thumbnail came first).
  CCloudPhotoHandler* InsertFirstPicture(std::optional<cloudsim::Reply> reply = std::nullopt, int times = 1) {
    Presentation(1);
    const std::vector<CResourceItemExUI*> cards = ShowCards(3);
    EXPECT_FALSE(cards.empty());
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded above and
    // null is returned. The tests assert on the result.
    if (cards.empty()) return nullptr;
    // From here InsertsDone counts only this insert's answers: 2 means the placeholder and what
    // followed it.
    inserts.seen.clear();
    auto* handler = dynamic_cast<CCloudPhotoHandler*>(cards.front()->GetHandler());
    // The thumbnail must be finished first: its file is copied and removed below, and it is
    // fetched from the same address, so a reply scripted too early would go to the thumbnail
    // instead of the insert.
    EXPECT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
    // The card keeps showing a copy of its thumbnail, the picture's own file, which leaves the cache.
    const std::filesystem::path cached(FullCachePath(L"ZVCloud/Image/" + handler->GetIdentifier() + L".png"));
    const std::filesystem::path shown = Root() / ("shown-" + cached.filename().string());
    // Overwriting is allowed because a test can run this helper twice for the same picture.
    std::filesystem::copy_file(cached, shown, std::filesystem::copy_options::overwrite_existing);
    FindCardControl(cards.front(), L"image")->SetBkImage(shown.wstring().c_str());
    // With the file still in the cache the insert would take it from there, and neither the
    // server's reply nor a running download would be seen.
    std::filesystem::remove(cached);
    // Only the next `times` requests get this reply. After that the server answers normally, which
    // is what lets a retry succeed.
    if (reply) m_server.Script("GET", kFirstPicture, *reply, times);
    ClickThroughInput(FindCardControl(cards.front(), L"btn1"));
    return handler;
  }
  std::wstring HeaderText() { return Manager()->GetPaintManager().FindControl(L"dm_tab_header")->GetText().Str(); }
};

TEST_F(DownloadManagerTest, ARunningInsertIsListedFollowsItsOwnerAndItsCloseStopsIt) {
  EXPECT_TRUE(Find(L"dm_downloading_none")->IsVisible());
  EXPECT_FALSE(Find(L"dm_downloading_layout")->IsVisible());
  // The reply stops after 1000 of its 400000 bytes, so the download stays running until the close
  // button stops it.
  CCloudPhotoHandler* handler = InsertFirstPicture(cloudsim::Reply::Bytes(std::string(400000, 'x')).StallAfter(1000));
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 1; })) << "the registered insert is listed";
  CDownloadItemUI* entry = Entry(Manager()->DownloadingList());
  EXPECT_EQ(FindCardControl(entry, L"name")->GetText().Str(), handler->GetTitle());
  EXPECT_NE(FindCardControl(entry, L"image")->GetBkImage().Str().find(L"icon_image.png"), std::wstring::npos);
  EXPECT_TRUE(Find(L"dm_downloading_layout")->IsVisible());
  EXPECT_FALSE(Find(L"dm_downloading_none")->IsVisible());
  EXPECT_TRUE(Find(L"dm_pause_all")->IsVisible()) << "one entry runs";
  EXPECT_NE(HeaderText().find(L"{b}1{/b}"), std::wstring::npos) << HeaderText();
  EXPECT_GE(handler->IndexOf(entry), 0) << "the entry follows the owner's download as one of its holders";

  // Closing a running entry cancels the download itself: the registry, the owner's download id and
  // its list of holders must all be empty of it afterwards.
  Click(FindCardControl(entry, L"dm_item_download_close"));
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 0; })) << "the stopped entry goes";
  EXPECT_EQ(Registered(), 0);
  EXPECT_EQ(handler->GetDownloadId(), nullptr);
  EXPECT_EQ(handler->IndexOf(entry), -1);
  EXPECT_TRUE(Find(L"dm_downloading_none")->IsVisible());
  EXPECT_EQ(Count(Manager()->DownloadedList()), 0) << "a stopped download is not a finished one";
  // With nothing registered the header is the plain text, without the bold count.
  EXPECT_EQ(HeaderText(), DuiLib::CLanguage::GetText(113002).Str());
  EXPECT_TRUE(InsertsDone(2)) << "the placeholder, and its removal with the stop";
}

TEST_F(DownloadManagerTest, AFinishedDownloadMovesToTheFinishedTabOncePerResource) {
  auto* headers = dynamic_cast<DuiLib::CContainerUI*>(Find(L"dm_tab_header_layout"));
  ASSERT_NE(headers, nullptr);
  Click(headers->GetItemAt(1));
  EXPECT_TRUE(Find(L"dm_downloaded_none")->IsVisible()) << "the finished tab is shown";
  // The helper removes the cached file each time, so the second round downloads the same picture
  // again. The finished list must still hold one entry, not two.
  for (int round = 0; round < 2; ++round) {
    CCloudPhotoHandler* handler = InsertFirstPicture();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the picture";
    ASSERT_TRUE(PumpUntil([&] { return Registered() == 0 && Count(Manager()->DownloadingList()) == 0 &&
                                       Count(Manager()->DownloadedList()) == 1; }))
        << round;
    CDownloadItemUI* finished = Entry(Manager()->DownloadedList());
    EXPECT_EQ(finished->GetUserData().Str(), handler->GetIdentifier());
    EXPECT_EQ(FindCardControl(finished, L"name")->GetText().Str(), handler->GetTitle());
    EXPECT_EQ(FindCardControl(finished, L"dm_item_download_pause"), nullptr) << "finished entries have no transfer buttons";
    EXPECT_TRUE(Find(L"dm_downloaded_layout")->IsVisible());
    EXPECT_FALSE(Find(L"dm_downloaded_none")->IsVisible());
    // Takes the first round's cards away before the helper shows new ones. The handler from this
    // round is not used after this.
    m_window.List()->RemoveAll();
  }

  Manager()->PostMessage(kConfirmAnswer, 1, 0);  // the teacher's yes, waiting when the box asks
  // The click returns once the waiting answer has been taken, so the list can be checked right
  // after it without pumping.
  Click(Find(L"dm_clean_all"));
  EXPECT_EQ(Count(Manager()->DownloadedList()), 0);
  EXPECT_TRUE(Find(L"dm_downloaded_none")->IsVisible());
  EXPECT_FALSE(Find(L"dm_message_box")->IsVisible());
}

TEST_F(DownloadManagerTest, AFailedEntryStaysAndItsRetryFetchesThePicture) {
  // Only one 404 is scripted, so the insert fails and the later retry gets the real picture.
  CCloudPhotoHandler* handler = InsertFirstPicture(cloudsim::Reply::Json(R"({"code":"GONE"})", 404));
  ASSERT_NE(handler, nullptr);
  // The download id alone is not enough, as it is also null before a download has begun. The
  // listed entry shows that one did.
  ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr && Count(Manager()->DownloadingList()) == 1; }));
  // Lets messages already posted be handled, so that an entry wrongly leaving the list on failure
  // would be gone before the check.
  ServePendingMessages();
  CDownloadItemUI* entry = Entry(Manager()->DownloadingList());
  ASSERT_NE(entry, nullptr) << "a failed entry stays";
  auto* entryHandler = dynamic_cast<CDownloadItemHandler*>(entry->GetHandler());
  ASSERT_NE(entryHandler, nullptr);
  EXPECT_TRUE(entryHandler->HasRetry());
  EXPECT_TRUE(FindCardControl(entry, L"dm_item_download_retry")->IsVisible());
  EXPECT_TRUE(Find(L"dm_start_all")->IsVisible()) << "every entry is stopped";
  EXPECT_EQ(Registered(), 1) << "the kept clone counts";

  ASSERT_TRUE(InsertsDone(2)) << "the placeholder, and its removal with the failure";
  // This goes through the button for all entries instead of the entry's own retry button. For a
  // failed entry, starting means fetching again from the kept clone.
  Click(Find(L"dm_start_all"));  // a failed entry retries
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadedList()) == 1; })) << "the retry finished";
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 0 && Registered() == 0; }))
      << Count(Manager()->DownloadingList()) << " " << Registered();
  EXPECT_EQ(m_server.RequestsTo(kFirstPicture).size(), 3u) << "the thumbnail, the failed fetch, the retry";
  // Placeholder, removal, then the retried picture: the third answer shows that the retry finishes
  // the insert and does not merely fill the cache.
  EXPECT_TRUE(InsertsDone(3)) << "the retried insert reached the slide's host";
  EXPECT_TRUE(std::filesystem::exists(
      std::filesystem::path(FullCachePath(L"ZVCloud/Image/" + handler->GetIdentifier() + L".png"))));
}

// Records the progress codes the registry sends to its listeners, in order, so that comparing the
// whole list also proves that no other code was sent.
struct SRemovals : IDownloaderListener {
  void OnStateChanged(void*, void*) override {}
  void OnProgress(void*, int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

TEST_F(DownloadManagerTest, ClosingAFailedEntryHandsItsCloneBackAsRemovedAndANewInsertReusesAnEntry) {
  // Two scripted failures: one for this insert and one for the second click on the same card.
  CCloudPhotoHandler* handler = InsertFirstPicture(cloudsim::Reply::Json(R"({"code":"GONE"})", 404), 2);
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr && Registered() == 1; }));
  ServePendingMessages();
  ASSERT_EQ(Count(Manager()->DownloadingList()), 1);

  // The same picture again, failing again: its entry is re-used, not doubled.
  ClickThroughInput(FindCardControl(dynamic_cast<CResourceItemExUI*>(m_window.List()->GetItemAt(0)), L"btn1"));
  // The download id is already null from the first failure and would end the wait at once. The
  // third request (thumbnail, first fetch, second fetch) shows that the second insert really went
  // out.
  ASSERT_TRUE(PumpUntil([&] { return m_server.RequestsTo(kFirstPicture).size() >= 3 && handler->GetDownloadId() == nullptr; }));
  ServePendingMessages();
  ASSERT_EQ(Count(Manager()->DownloadingList()), 1);
  EXPECT_EQ(Registered(), 1) << "the first clone went when the entry took the new download";

  ASSERT_TRUE(InsertsDone(4)) << "two placeholders, each removed";
  SRemovals removals;
  // Added only after both failures have settled, so the codes recorded belong to the close alone.
  CResourceDownloaderManager::GetInstance()->AddListener(&removals);
  Click(FindCardControl(Entry(Manager()->DownloadingList()), L"dm_item_download_close"));
  // The listener lives on the stack and the registry outlives the test, so it must be taken out
  // again. The close has already reported by then, as the click is handled at once.
  CResourceDownloaderManager::GetInstance()->RemoveListener(&removals);
  EXPECT_EQ(removals.codes, (std::vector<int>{kDownloadRemoved}));
  EXPECT_EQ(Registered(), 0);
  // The registry drops the clone during the click, but the entry leaves the list only while
  // messages are pumped.
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 0; }));
  EXPECT_TRUE(Find(L"dm_downloading_none")->IsVisible());
}

TEST_F(DownloadManagerTest, TheHeaderCountsTheRegistryUpTo99Plus) {
  // The registry takes the plain addresses as download ids. The vector gets its full size at once,
  // so the addresses stay the same until each one is ended below.
  std::vector<int> ids(120);
  // Registered without an owner. 120 ids are more than the header spells out, so it shows 99+.
  for (int& id : ids) CResourceDownloaderManager::GetInstance()->SetState(&id, nullptr, true);
  EXPECT_NE(HeaderText().find(L"{b}99+{/b}"), std::wstring::npos) << HeaderText();
  EXPECT_NE(HeaderText().find(DuiLib::CLanguage::GetText(113002).Str()), std::wstring::npos);
  // Each id has to be ended, or the shared registry would go on counting addresses of a vector
  // that is gone.
  for (int& id : ids) CResourceDownloaderManager::GetInstance()->EndDownload(&id, kDownloadRemoved);
  EXPECT_EQ(HeaderText(), DuiLib::CLanguage::GetText(113002).Str());
  EXPECT_EQ(Count(Manager()->DownloadingList()), 0) << "ids that are no downloaders list nothing";
}

TEST_F(DownloadManagerTest, LosingTheFocusOrTheCloseCommandHidesTheWindow) {
  // Without a main window to dock to, the manager is still shown. It is shown a second time below
  // because the lost focus has hidden it.
  Manager()->ShowDocked(nullptr, true);
  ASSERT_TRUE(IsWindowVisible(Manager()->GetHWND()));
  // SendMessage returns after the window has handled the message, so visibility can be checked
  // without pumping.
  SendMessage(Manager()->GetHWND(), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(IsWindowVisible(Manager()->GetHWND()));
  Manager()->ShowDocked(nullptr, true);
  ASSERT_TRUE(IsWindowVisible(Manager()->GetHWND()));
  SendMessage(Manager()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindowVisible(Manager()->GetHWND()));
  EXPECT_TRUE(IsWindow(Manager()->GetHWND())) << "closing only hides";
}

TEST_F(DownloadManagerTest, ItIsDockedUnderTheCaptionBesideTheRightBarCoveringNeither) {
  // With this position the main window spans 100 to 1300 across and 50 to 850 down, so the
  // manager's right edge is expected at 1300 less the right bar, its top at 50 plus the caption
  // and its bottom at 850.
  ASSERT_TRUE(SetWindowPos(m_window.GetHWND(), nullptr, 100, 50, 1200, 800, SWP_NOACTIVATE | SWP_NOZORDER));
  Manager()->ShowDocked(m_window.GetHWND(), true);
  RECT main{};
  RECT own{};
  ASSERT_TRUE(GetWindowRect(m_window.GetHWND(), &main));
  ASSERT_TRUE(GetWindowRect(Manager()->GetHWND(), &own));
  const int caption = GetAppSettings()->captionHeight;
  const int rightBar = GetAppSettings()->rightBarWidth;
  EXPECT_EQ(own.top, main.top + caption) << "the manager reaches over the caption's buttons";
  EXPECT_EQ(own.right, main.right - rightBar) << "the manager reaches over the right bar";
  EXPECT_EQ(own.bottom, main.bottom);
  // The edge checks alone would also hold for a window with no width.
  EXPECT_GT(own.right - own.left, 0);
}

// Each entry's buttons lie at its row's end, right of its title, never over its kind picture.
TEST_F(DownloadManagerTest, AnEntrysButtonsLieRightOfItsTitleNotOverItsPicture) {
  // The stalled reply keeps the entry in the downloading list, with its pause and close buttons,
  // while its layout is measured.
  CCloudPhotoHandler* handler = InsertFirstPicture(cloudsim::Reply::Bytes(std::string(400000, 'x')).StallAfter(1000));
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 1; }));
  Manager()->ShowDocked(nullptr, true);
  Manager()->GetPaintManager().NeedUpdate();
  // Positions are set when the window lays itself out for painting, so an update is asked for and
  // painted before any rectangle is read.
  Manager()->GetPaintManager().Paint();
  CDownloadItemUI* entry = Entry(Manager()->DownloadingList());
  const RECT picture = FindCardControl(entry, L"image")->GetPos();
  const RECT title = FindCardControl(entry, L"name")->GetPos();
  const RECT entryBox = entry->GetPos();
  for (const wchar_t* name : {L"dm_item_download_pause", L"dm_item_download_close"}) {
    SCOPED_TRACE(std::filesystem::path(name).string());
    const RECT button = FindCardControl(entry, name)->GetPos();
    EXPECT_GE(button.left, picture.right) << "over the kind picture";
    EXPECT_GE(button.left, title.right) << "over the title";
    EXPECT_LE(button.right, entryBox.right);
    // A button squeezed to no width would pass the checks above.
    EXPECT_GT(button.right, button.left);
  }
  EXPECT_GT(title.right - title.left, 100) << "the title keeps its room";
  // Stops the stalled download, so that none is still running when the test ends.
  Click(FindCardControl(entry, L"dm_item_download_close"));
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 0; }));
}

// The teacher moves on to another panel while a picture still comes: its card, the download's owner, goes, and the
// entry follows the download itself to its end, then leaves the downloading tab for the finished one.
TEST_F(DownloadManagerTest, AnEntryWhoseCardWentFollowsItsDownloadToTheFinishedTab) {
  CCloudPhotoHandler* handler =
      InsertFirstPicture(cloudsim::Reply::Bytes(std::string(60000, 'x')).Slow(std::chrono::milliseconds(20)));
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 1; }));
  // Removes the card and with it the download's owner. From here the entry can learn of the end
  // only from the download itself, and the handler must not be used any more.
  m_window.List()->RemoveAll();
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadedList()) == 1; })) << "the download never ended";
  EXPECT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 0; }))
      << "the finished download is still listed as downloading";
  EXPECT_EQ(Registered(), 0);
}

// A picture inserted again comes from the cache at once: its entry goes as soon as it came.
TEST_F(DownloadManagerTest, APictureInsertedAgainFromTheCacheLeavesNoEntryDownloading) {
  // No reply is scripted: the first insert fetches the server's own picture and leaves it in the
  // cache for the second.
  CCloudPhotoHandler* handler = InsertFirstPicture();
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(InsertsDone(2));
  ASSERT_TRUE(PumpUntil([&] { return Registered() == 0 && Count(Manager()->DownloadedList()) == 1; }));
  // The button is clicked directly because InsertFirstPicture would remove the cached file and
  // force a new download.
  ClickThroughInput(FindCardControl(dynamic_cast<CResourceItemExUI*>(m_window.List()->GetItemAt(0)), L"btn1"));
  // The count still runs from the first insert: two answers for that one and two for this one.
  ASSERT_TRUE(InsertsDone(4)) << "the second placeholder, then the cached picture";
  EXPECT_TRUE(PumpUntil([&] { return Registered() == 0 && Count(Manager()->DownloadingList()) == 0; }))
      << Count(Manager()->DownloadingList()) << " entries downloading, " << Registered() << " registered";
}

// The owner that registered the download, which ends it in the registry when it finishes.
struct SEndingOwner : IDownloadListener {
  void OnStart() override {}
  void OnResult(const CDownloadResult&) override {}
  void OnStateChanged(const CDownloadResult&) override {}
  void OnCompleted(const CDownloadResult& result) override {
    CResourceDownloaderManager::GetInstance()->EndDownload(result.downloader, result.code == 0 ? kDownloadFinished
                                                                                              : kDownloadQuietly);
  }
};

// A download whose owner passes nothing on to its holders (the registry takes any handler as owner): the entry
// hears the download itself, so it shows what the download does and leaves the downloading tab when it ends.
TEST_F(DownloadManagerTest, AnEntryHearsItsDownloadItselfWhateverItsOwnerPassesOn) {
  // The owner and the listener are on the stack and must outlive the download, so the test waits
  // for its end before it returns.
  CDownloadItemHandler owner;
  SEndingOwner ending;
  SAssetRequest request;
  request.identifier = L"a1000000-0000-4000-8000-000000000001";
  request.title = L"细胞";
  request.address = Utf8ToWide(m_server.Url(kFirstPicture));
  request.kind = 3;
  request.pictureSize = 1200;
  auto* downloader = new CAssetDownloader(request);
  // Added before the download is registered and started, so its end cannot be missed.
  downloader->AddListener(&ending);
  CResourceDownloaderManager::GetInstance()->SetState(downloader, static_cast<CItemHandler*>(&owner), true);
  // Registering is enough to list an entry, at once and before the download has started.
  ASSERT_EQ(Count(Manager()->DownloadingList()), 1);
  // The slowed reply keeps the download going long enough to be paused and resumed.
  m_server.Script("GET", kFirstPicture,
                  cloudsim::Reply::Bytes(std::string(64 * 1024, 'x')).Slow(std::chrono::milliseconds(5)));
  CDownloadItemUI* entry = Entry(Manager()->DownloadingList());
  ASSERT_NE(entry, nullptr);
  // The entry is a listener of the downloader itself, which is how it can show the pause below
  // though its owner tells it nothing.
  EXPECT_TRUE(downloader->HasListener(entry));
  downloader->Start();
  downloader->Pause();
  // The stopped state reaches the entry while messages are pumped, so it is waited for before the
  // download is resumed.
  EXPECT_TRUE(PumpUntil([&] { return entry->IsStopped(); })) << "the entry did not show its download paused";
  downloader->Resume();
  ASSERT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadedList()) == 1; })) << "the download never ended";
  EXPECT_TRUE(PumpUntil([&] { return Count(Manager()->DownloadingList()) == 0; }))
      << "the finished download is still listed as downloading";
  EXPECT_EQ(Registered(), 0);
}

}  // namespace
}  // namespace orva::test
