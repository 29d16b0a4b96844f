// The question preview over the question top-state window and its
// full-screen twin, on real question cards of cloudsim's list whose packages
// the loopback platform packs: the package downloaded through the card's
// handler with its progress and size, the local player's preview page shown
// in the pop-up host laid exactly over the preview area, the questions of the
// list stepped, Escape unloading the page, and the insert as an embedded page.
#include <gtest/gtest.h>

#include "app/tools/tool_context.h"

#include <filesystem>

#include "app/browser/cef_param.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "core/text/string_convert.h"
#include "platform/dui/label_ui.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/kinds/cloud_question_handler.h"
#include "resource/preview/dialog/preview_dialog_layout.h"
#include "resource/preview/full/question_full_preview_ui.h"
#include "resource/preview/host/question_top_state_window.h"
#include "resource/preview/question/question_preview.h"
#include "tests/resource/preview/preview_host_fixture.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

// Rows sit on both sides of each unit change. A size turns to KB by 1000 bytes though the division
// is by 1024: 999 stays "999.00 B", 1000 / 1024 gives "0.98 KB", and 999999 / 1024 is still
// "976.56 KB". A negative size reads as zero.
TEST(PreviewSizeTest, SizesShowWithTwoDecimalsInTheirUnit) {
  const struct {
    int64_t bytes;
    const wchar_t* text;
  } cases[] = {{0, L"0.00 B"},         {1, L"0.00 B"},          {999, L"999.00 B"},       {1000, L"0.98 KB"},
               {1048576, L"1.00 MB"}, {999999, L"976.56 KB"},  {1073741824, L"1.00 GB"}, {-5, L"0.00 B"}};
  // The streamed byte count names the failing row, as the loop goes on after a mismatch.
  for (const auto& c : cases) EXPECT_EQ(preview_layout::FormatFileSize(c.bytes), c.text) << c.bytes;
}

// The question server the program runs, as the tool context reports it: its pages are at its port.
class CRunningServerContext : public IToolContext {
 public:
  // Reports that no chapter is open: both outputs are emptied, so a caller never reads leftovers
  // beside the false result.
  bool GetCurrentChapter(std::wstring& id, std::wstring& title) override {
    id.clear();
    title.clear();
    return false;
  }
  int32_t UserId() override { return 0; }
  int64_t OrganisationId() override { return 0; }
  bool IsPresentationHost64() override { return false; }
  int QuestionServerPort() override { return 41234; }
  int QuestionServerControlPort() override { return 41235; }
  std::string QuestionServerKey() override { return "k1"; }
};

// Joins the loopback platform's packages, the question manager and the question window for each
// test. The window and the previews are singletons that outlive a test, so TearDown has to bring
// them back to a closed state.
class QuestionPreviewTest : public PreviewHostTest {
 protected:
  void SetUp() override {
    PreviewHostTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it is checked again
    // before its windows are used.
    if (HasFatalFailure()) return;
    InstallToolContext(&m_questionServer);
    // The window may still exist from an earlier test, and is made only when it has no handle.
    if (Window().GetHWND() == nullptr) {
      ASSERT_NE(QuestionTopStateWindowSlot::Get().Create(m_main, L"QuestionTopStateWindow", WS_POPUP, 0), nullptr);
    }
    // The link gives the test's home the same bin/Unpaxo as the run folder. create_symlink throws
    // if the link already exists, so this relies on a home without one.
    std::filesystem::create_directories(Home() / "bin");
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
    // Started last, when the tool context and the link are in place.
    CZVCloudQuestionManager::GetInstance()->Start();
  }
  // Undoes SetUp from the outside in: the full window and the preview let go while the cards they
  // were opened on are still in the list, and only then are the cards removed and the manager
  // stopped.
  void TearDown() override {
    FullWindow().HideWindow();
    Preview().Close();
    m_window.List()->RemoveAll();
    CZVCloudQuestionManager::GetInstance()->Stop();
    // The context is a member of this fixture, installed by address, so it is taken out before the
    // fixture is destroyed.
    InstallToolContext(nullptr);
    PreviewHostTest::TearDown();
  }
  CRunningServerContext m_questionServer;
  static CQuestionTopStateWindow& Window() { return *CQuestionTopStateWindow::GetInstance(); }
  static CQuestionPreview& Preview() { return *CQuestionPreview::GetInstance(); }
  static CQuestionFullPreviewUI& Twin() { return *CQuestionFullPreviewUI::GetInstance(); }
  // Searches the small question window only; controls of the full-screen twin are looked up
  // through FullWindow().
  static DuiLib::CControlUI* Named(const wchar_t* name) { return Window().GetPaintManager().FindControl(name); }
  // The question list's cards, each package ready on the platform.
  std::vector<CResourceItemExUI*> Questions() {
    const std::vector<CResourceItemExUI*> cards = ShowCards(6);
    for (CResourceItemExUI* card : cards) {
      // The archive is filed under the card's own identifier, which ties the package to its card.
      // Its one entry, main.xml, is the file the first test looks for in the unpacked folder.
      m_lifecycle.AddArchive("questions", WideToUtf8(card->GetHandler()->GetIdentifier()),
                             CRawZip::Of({{"main.xml", "<q/>"}}), cloudsim::LifecycleAssetsModule::ArchiveState::kReady);
    }
    return cards;
  }
  static RECT RectOf(HWND window) {
    // Zeroed, so a failed GetWindowRect leaves an empty rectangle instead of undefined values. The
    // result is in screen coordinates.
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
  }
  // RECT is a plain C struct without an equality operator, so the four edges are compared one by
  // one.
  static bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  // LayOut on its own takes the super edit-state window, so the question window has to be named.
  static void LayOutWindow() { LayOut(Window()); }

  // Added while the fixture is constructed, after the base's server and store and before SetUp
  // runs. The server hands back a reference, through which Questions() adds its archives.
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
};

TEST_F(QuestionPreviewTest, ThePreviewButtonShowsThePackagesPageInTheHostOverThePreviewArea) {
  const std::vector<CResourceItemExUI*> cards = Questions();
  ASSERT_FALSE(cards.empty());
  // Goes through the card's button rather than calling Open, so the way from the card to the
  // preview is covered too.
  ClickThroughInput(FindCardControl(cards[0], L"btn2"));
  EXPECT_EQ(Window().GetContentTag(), CQuestionPreview::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Window().GetHWND()));
  LayOutWindow();
  // The package path stays empty until the download has ended, which makes it the sign to wait
  // for; the layout after it lets the page's host take its place.
  ASSERT_TRUE(PumpUntil([] { return !Preview().PackagePath().empty(); })) << "the package came";
  LayOutWindow();
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(Preview().PackagePath()) / "main.xml"));
  EXPECT_EQ(Preview().PageAddress(), CLocalPlayerUrlBuilder::GetInstance()->BuildPreviewPlayerUrl(Preview().PackagePath()));
  EXPECT_TRUE(IsWindowVisible(Window().GetHostWindow()));
  EXPECT_TRUE(Same(RectOf(Window().GetHostWindow()), Preview().PreviewArea())) << "the host lies over the area";
  const auto* title = static_cast<DuiLib::CLabelUI*>(Named(L"lb_image_name"));
  EXPECT_EQ(std::wstring(title->GetText().GetData()), cards[0]->GetHandler()->GetTitle());
  const std::wstring size = static_cast<DuiLib::CLabelUI*>(Named(L"lb_filesize"))->GetText().GetData();
  // The packed archive holds one tiny file, so a larger unit would mean a wrong size.
  EXPECT_TRUE(size.ends_with(L" B") || size.ends_with(L" KB")) << WideToUtf8(size);
  EXPECT_TRUE(Named(L"btn_insert")->IsEnabled());

  // SendMessage returns once the key is handled; what that handling posted is served next, before
  // the window is checked.
  SendMessage(Window().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  ServePendingMessages();
  EXPECT_FALSE(IsWindowVisible(Window().GetHWND()));
  EXPECT_TRUE(Preview().PageAddress().empty()) << "the page was unloaded";
}

TEST_F(QuestionPreviewTest, InsertPostsTheEmbeddedPageAndWithoutAPackageRefusesAndCloses) {
  Presentation(1);
  const std::vector<CResourceItemExUI*> cards = Questions();
  ASSERT_FALSE(cards.empty());
  // Opened directly at index 0, since this test is about the insert and not about the card's
  // button.
  Preview().Open({cards.begin(), cards.end()}, 0);
  LayOutWindow();
  ASSERT_TRUE(PumpUntil([] { return !Preview().PackagePath().empty(); }));
  Click(L"btn_insert", Window());
  // Checked before InsertsDone waits for the insert, while the button is still held disabled
  // against a second click.
  EXPECT_FALSE(Named(L"btn_insert")->IsEnabled()) << "while the insert runs";
  ASSERT_TRUE(InsertsDone(1));
  // One code only: a question goes in as a single insert, with no placeholder before it.
  EXPECT_EQ(InsertCodes(), std::vector<int>{1121});
  EXPECT_TRUE(PumpUntil([] { return Named(L"btn_insert")->IsEnabled(); })) << "its completion reached the preview";

  // Opened again, the question has no package until its download ends, and the one it had is not
  // inserted meanwhile: the preview says so and closes.
  Preview().Close();
  CToast::GetInstance()->HideToast();
  Preview().Open({cards.begin(), cards.end()}, 0);
  // Nothing is pumped between Open and this click, so the end of the new download cannot have been
  // served yet.
  Click(L"btn_insert", Window());
  // The expected text is looked up by its id, so the check holds in whichever language is loaded.
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123003).GetData());
  EXPECT_FALSE(IsWindowVisible(Window().GetHWND()));
  EXPECT_EQ(InsertCodes(), std::vector<int>{1121}) << "nothing more was posted";
}

TEST_F(QuestionPreviewTest, FullScreenOpenedWhileDownloadingLoadsThePageAtItsEndAndHandsClosingBack) {
  const std::vector<CResourceItemExUI*> cards = Questions();
  ASSERT_FALSE(cards.empty());
  Preview().Open({cards.begin(), cards.end()}, 0);
  // Clicked without waiting for the package, so the twin opens with no page to show and depends on
  // hearing of the download's end.
  Click(L"btn_fullpreview", Window());
  EXPECT_EQ(FullWindow().GetContentTag(), CQuestionFullPreviewUI::kContentTag);
  LayOutWindow();
  LayOut(FullWindow());
  // Each try lays the full window out again, so the wait ends whether the download or the layout
  // is finished last.
  ASSERT_TRUE(PumpUntil([] {
    LayOut(FullWindow());
    return !Twin().PageAddress().empty();
  })) << "the twin heard the download's end";
  EXPECT_EQ(Twin().PageAddress(), Preview().PageAddress());
  EXPECT_FALSE(IsWindowVisible(Window().GetHostWindow())) << "the small preview's page stays hidden";
  // GetPos is relative to the window while GetWindowRect is in screen coordinates, so only the
  // widths are compared, not the positions.
  const RECT area = FullWindow().GetPaintManager().FindControl(L"preview_pos")->GetPos();
  RECT host{};
  ::GetWindowRect(FullWindow().GetHostWindow(), &host);
  EXPECT_EQ(host.right - host.left, area.right - area.left) << "the browser lies over the page area";

  // Sent to the full window alone: the small one must stay open and show its page again.
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  ServePendingMessages();
  EXPECT_FALSE(IsWindowVisible(FullWindow().GetHWND()));
  EXPECT_TRUE(Twin().PageAddress().empty());
  EXPECT_TRUE(IsWindowVisible(Window().GetHostWindow())) << "the small preview took its page back";
}

}  // namespace
}  // namespace orva::test
