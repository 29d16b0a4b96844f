// The local question cards on real question folders, inserting into the
// in-memory presentation host: the folder's picture shown at once or
// rendered by the browser on a worker and handed over by message 8026, the
// question player's readiness, insert and preview, and what a
// synchronisation answer means.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/services/kyr_player.h"
#include "core/image/image_helpers.h"
#include "net/download_result.h"
#include "resource/card/skin/local_question_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/procedure_window.h"
#include "tests/support/recording_routing_services.h"

namespace orva::test {
namespace {

// The browser's side: renders a picture of the folder's page, or waits to be let go first.
struct CTestRenderer : IInteractiveThumbnailRenderer {
  // Called on a worker thread. The wait gives up the mutex while it sleeps, so Release can take
  // it, and the 20 seconds keep a failed test from hanging. When nothing is held the wait returns
  // at once.
  void Render(const std::wstring&, int, const std::wstring& imagePath) override {
    std::unique_lock lock(mutex);
    // Counted before the wait, while rendered is counted after the file is written, so a test can
    // tell a render that has begun from one that is done.
    ++renders;
    released.wait_for(lock, std::chrono::seconds(20), [&] { return !holding; });
    std::ofstream(ToFsPath(imagePath), std::ios::binary) << PngOf(40, 30);
    ++rendered;
  }
  void Release() {
    {
      // The flag changes under the mutex, so a worker that has just tested it cannot fall asleep
      // after the wake-up and miss it.
      std::lock_guard lock(mutex);
      holding = false;
    }
    released.notify_all();
  }
  std::mutex mutex;
  std::condition_variable released;
  // Set by a test before it adds the card, so that the worker finds it already set.
  bool holding = false;
  // Atomic because the test thread reads the counts without taking the mutex.
  std::atomic<int> renders{0};
  std::atomic<int> rendered{0};
};

struct CTestPlayer : kyr_player::SNoKyrPlayer {
  int GetUnzipStatus(bool& askNotice, bool) override {
    // Asks the card to tell the user, which is where the toast for an unready player comes from.
    askNotice = true;
    return status;
  }
  int status = kUnzipReady;
};

// The window procedure is a plain function without a fixture to hold the count. The static lives
// on from test to test, so SetUp sets it back to 0.
int& CardCallMessages() {
  static int count = 0;
  return count;
}

// The frame's handling of 8026: the sent list fires with the argument record.
LRESULT RunCardCall(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunCardCallObjectMessage) return DefWindowProc(window, message, wParam, lParam);
  // Counted before the list fires, so a message is seen even if its delegates do nothing.
  ++CardCallMessages();
  // Both words are addresses of the sender's objects, which must stay alive until this returns.
  return reinterpret_cast<const CEventDelegateList*>(wParam)->Fire(reinterpret_cast<void*>(lParam)) ? 1 : 0;
}

class LocalQuestionItemTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    CardCallMessages() = 0;
    // The hand-over message goes to the application's main window, so the frame that understands
    // it takes that place for the test.
    m_app.m_pMainWnd = CWnd::FromHandle(m_frame.Window());
    InstallInteractiveThumbnailRenderer(&renderer);
    KyrPlayerSlot::Install(&player);
  }
  void TearDown() override {
    // A worker held by a test is let go first so that it can finish. The cards go next, while the
    // player and the frame are still in place, then the player leaves its slot before the member
    // dies. The fixture's usual main window is back before the base tears down.
    renderer.Release();
    m_window.List()->RemoveAll();
    KyrPlayerSlot::Install(nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
    HostCardTest::TearDown();
  }
  // The picture beside main.xml is the one a card shows; a folder made without it forces a render.
  std::wstring Folder(const std::string& name, bool withPicture) {
    const std::filesystem::path folder = Home() / "questions" / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "main.xml") << "<question/>";
    if (withPicture) std::ofstream(folder / "main.xml.jpg", std::ios::binary) << PngOf(40, 30);
    return FromFsPath(folder);
  }
  template <typename Card>
  Card* AddCard(const std::wstring& folder) {
    return m_window.Add<Card>([] { return new Card; }, {L"quiz", L"t1", L"t2", L"t3", folder});
  }
  std::wstring Shown(CResourceItemUI* card) {
    auto* image = m_window.List()->GetManager()->FindSubControlByName(card, L"image");
    return image->GetBkImage().GetData();
  }
  static void Press(CResourceItemUI* card, int button) {
    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(button, notify);
  }

  CProcedureWindow m_frame{L"OrvaQuestionFrame", &RunCardCall};
  CTestRenderer renderer;
  CTestPlayer player;
  CRecordingRoutingServices routing;
};

TEST_F(LocalQuestionItemTest, AFolderPictureShowsAtOnceAndAMissingOneIsRenderedAndHandedOverOnce) {
  const std::wstring ready = Folder("ready", true);
  auto* shown = AddCard<CLocalQuestionItemUI>(ready);
  // Compared as paths and not as strings, so the form of the separators does not matter.
  EXPECT_EQ(ToFsPath(Shown(shown)), ToFsPath(ready) / "main.xml.jpg");
  EXPECT_FALSE(shown->IsRendering());

  const std::wstring fresh = Folder("fresh", false);
  auto* rendered = AddCard<CLocalInteractiveQuestionItemUI>(fresh);
  ASSERT_TRUE(PumpUntil([&] { return ToFsPath(Shown(rendered)) == ToFsPath(fresh) / "main.xml.jpg"; }));
  EXPECT_EQ(renderer.renders, 1);
  // One message for two cards: the one whose folder had its picture needed no worker.
  EXPECT_EQ(CardCallMessages(), 1);
}

TEST_F(LocalQuestionItemTest, ACardThatGoesWhileItsPictureRendersIsToldNothing) {
  renderer.holding = true;
  auto* card = AddCard<CLocalQuestionItemUI>(Folder("slow", false));
  // The worker is now inside Render and held there, so the card is removed in the middle of its
  // render.
  ASSERT_TRUE(PumpUntil([&] { return renderer.renders == 1; }));
  m_window.List()->Remove(card);
  renderer.Release();
  ASSERT_TRUE(PumpUntil([&] { return renderer.rendered == 1; }));
  // A card rendered after it proves the gone card's worker had its turn to send.
  auto* next = AddCard<CLocalQuestionItemUI>(Folder("next", false));
  ASSERT_TRUE(PumpUntil([&] { return CardCallMessages() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return !next->IsRendering(); }));
  EXPECT_EQ(CardCallMessages(), 1) << "only the living card heard of its picture";
}

TEST_F(LocalQuestionItemTest, TheOrdinaryCardWaitsForThePlayerAndTheInteractiveOneDoesNot) {
  const std::wstring folder = Folder("q", true);
  auto* ordinary = AddCard<CLocalQuestionItemUI>(folder);
  auto* interactive = AddCard<CLocalInteractiveQuestionItemUI>(folder);
  // Not the ready status. With a user logged in and a presentation open, the player is all that
  // can hold the ordinary card back.
  player.status = 1;
  m_user.userId = 5;
  Presentation(1);
  for (int button : {0, 1}) Press(ordinary, button);
  ordinary->EditExercises();
  ordinary->Upload(0);
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123000).GetData());
  EXPECT_TRUE(services.questionInfos.empty());
  EXPECT_TRUE(routing.calls.empty());

  Press(interactive, 0);
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_EQ(InsertResult(0).first, 1121);
  // The count covers every insert of the test, so one started by the earlier press on the ordinary
  // card would make it two.
  EXPECT_EQ(inserts.seen.size(), 1u) << "nothing of the ordinary card went in";
}

TEST_F(LocalQuestionItemTest, PreviewPlaysTheFolderOnPageThreeAndADropInsertsNothing) {
  // The backslash must reach the player's question info unchanged, yet be gone from the address
  // handed to the page.
  const std::wstring folder = Folder("with\\backslash", true);
  auto* card = AddCard<CLocalQuestionItemUI>(folder);
  Press(card, 1);
  ASSERT_EQ(services.questionInfos.size(), 1u);
  EXPECT_EQ(services.questionInfos[0].path, folder);
  EXPECT_EQ(services.questionInfos[0].title, L"quiz");
  EXPECT_EQ(services.questionInfos[0].identifier, L"t1");
  ASSERT_EQ(routing.calls.size(), 1u);
  EXPECT_TRUE(routing.calls[0].starts_with("CoursePlay.ShowUrl(3,")) << routing.calls[0];
  EXPECT_EQ(routing.calls[0].find('\\'), std::string::npos) << "slashes only: " << routing.calls[0];

  Presentation(1);
  card->OnDrop();
  // A drop that does nothing leaves nothing to wait for, so another card's insert follows it. An
  // insert started by the drop would have been counted as well by the time this one is finished.
  Press(AddCard<CLocalInteractiveQuestionItemUI>(Folder("other", true)), 0);
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_EQ(inserts.seen.size(), 1u) << "the dropped card put nothing in";
}

// The rows cover a zero written as a string, a result other than 0, a body that is not JSON, an
// empty one, and a good body under a download code of 7. Just the first row counts as
// synchronised, and it alone refreshes the two explorer lists.
TEST_F(LocalQuestionItemTest, ASynchronisationSucceedsOnlyWithANumericZeroResultCode) {
  const struct {
    const char* body;
    int32_t code;
    bool synced;
  } answers[] = {
      {R"({"result_code":0})", 0, true},  {R"({"result_code":"0"})", 0, false},
      {R"({"result_code":3})", 0, false}, {"not json", 0, false},
      {"", 0, false},                     {R"({"result_code":0})", 7, false},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.body);
    explorer.calls.clear();
    CDownloadResult reply;
    reply.code = answer.code;
    reply.data = answer.body;
    reply.length = static_cast<int64_t>(std::strlen(answer.body));
    // The handler is static and takes just the reply, so no card is needed.
    CLocalQuestionItemUI::OnQuestionsSynced(&reply);
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(answer.synced ? 122005 : 122003).GetData());
    const std::vector<std::string> refreshed =
        answer.synced ? std::vector<std::string>{"kobbin 107", "kobbin 108"} : std::vector<std::string>{};
    EXPECT_EQ(explorer.calls, refreshed);
  }
}

TEST_F(LocalQuestionItemTest, UploadAsksNothingLoggedOutAndTellsOfAFolderThatIsGone) {
  const std::wstring folder = Folder("gone", true);
  auto* card = AddCard<CLocalQuestionItemUI>(folder);
  std::filesystem::remove_all(ToFsPath(folder));
  // The folder is already gone here, yet no toast appears: the login is looked at before the
  // folder.
  m_user.userId = 0;
  CToast::GetInstance()->HideToast();
  card->Upload(0);
  EXPECT_TRUE(LastToast().empty());
  m_user.userId = 5;
  card->Upload(0);
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(122004).GetData());
}

}  // namespace
}  // namespace orva::test
