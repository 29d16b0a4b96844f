// The subject-tool browser in the normal edit-state window over the frame: its
// page bar of three numbers with the first and last page apart, the page size
// by the monitor's width, the subject options of a catalogue in a fresh
// program folder, pages of cards, the search page whose bar follows what it
// found, and the note while the tools' package is being prepared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <utility>

#include "app/services/kyr_player.h"
#include "app/settings/app_settings.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/rich_edit_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"
#include "resource/preview/host/normal_edit_state_window.h"
#include "resource/subjecttool/see_more_subject_tool_view_ui.h"
#include "tests/resource/preview/preview_host_fixture.h"
#include "tests/support/tool_catalogue_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using View = CSeeMoreSubjectToolViewUI;
using Item = View::SBarItem;

// The bar's labels as the teacher reads them.
std::wstring Labels(const View::SBarLayout& bar) {
  std::wstring labels;
  for (const Item& item : bar.items) {
    if (!labels.empty()) labels += L' ';
    // Items number their pages from 0 and the teacher reads them from 1, so page 4 is labelled 5.
    // A dot stands for no single page and is written as an ellipsis.
    labels += item.kind == Item::kDot ? L"\u2026" : std::to_wstring(item.page + 1);
  }
  return labels;
}

// The group of three starts at the marked page, but no later than the third from the end: of 8
// pages, page index 4 gives 5 6 7 and index 7 gives 6 7 8. The first or last page stands apart
// when the group does not reach it, with dots between even if nothing is skipped, as in 1 … 2 3 4.
// Up and down follow those two conditions, not the marked page. Each item, dots included, is 28
// wide, so seven take 196.
TEST(SubjectToolPageBarTest, TheBarShowsThreePagesWithTheEndsApartAndItsWidthFollows) {
  const struct {
    int pages;
    int marked;
    const wchar_t* labels;
    int width;
    bool up;
    bool down;
  } cases[] = {
      {8, 4, L"1 \u2026 5 6 7 \u2026 8", 196, true, true},
      {8, 0, L"1 2 3 \u2026 8", 140, false, true},
      {8, 7, L"1 \u2026 6 7 8", 140, true, false},
      {4, 1, L"1 \u2026 2 3 4", 140, true, false},
      {3, 2, L"1 2 3", 84, false, false},
      {1, 0, L"1", 28, false, false},
  };
  for (const auto& c : cases) {
    const View::SBarLayout bar = View::LayOutPageBar(c.pages, c.marked);
    EXPECT_EQ(Labels(bar), c.labels) << c.pages << "/" << c.marked;
    EXPECT_EQ(bar.width, c.width) << c.pages << "/" << c.marked;
    EXPECT_EQ(bar.upEnabled, c.up) << c.pages << "/" << c.marked;
    EXPECT_EQ(bar.downEnabled, c.down) << c.pages << "/" << c.marked;
  }
  // Ten tools of nine a page are two pages, nine one, none one.
  for (const auto& [total, pages] : {std::pair{10, 2}, {9, 1}, {0, 1}, {-3, 1}, {18, 2}}) {
    // There is at least one page, even for a negative total, so the bar is never empty. Eighteen
    // tools fill two pages exactly, without an empty third.
    EXPECT_EQ(View::PageCountOf(total, 9), pages) << total;
  }
  // 1366 is the widest monitor that gets four cards in two columns. One pixel more gives nine in
  // three.
  for (const auto& [width, size, columns] : {std::tuple{1366, 4, 2}, {1367, 9, 3}, {1024, 4, 2}, {1920, 9, 3}}) {
    EXPECT_EQ(View::PageSizeFor(width), size) << width;
    EXPECT_EQ(View::ColumnsFor(width), columns) << width;
  }
}

// Stands in the player slot and reports the package as unfinished until the test changes status.
// browserReady is true throughout, so the status alone decides between the note and the cards.
struct SPreparingPlayer : kyr_player::SNoKyrPlayer {
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = true;
    return status;
  }
  int status = 2;
};

class SubjectToolBrowserTest : public PreviewHostTest {
 protected:
  void SetUp() override {
    PreviewHostTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before going on with a half-made fixture.
    if (HasFatalFailure()) return;
    GetAppSettings()->language = 0;
    // A catalogue of twelve "Tool" tools beside the program's entry tools.
    PlaceToolCatalogue(ORVA_CATALOGUE_DATA);
  }
  void TearDown() override {
    // The slot may still point to a player that lived on a test's stack, so it is emptied before
    // the base teardown runs.
    KyrPlayerSlot::Install(nullptr);
    PreviewHostTest::TearDown();
  }
  // Delivers what is posted, the view's own posted clicks among it.
  static void Serve() {
    // Empties the queue and returns without waiting, so it serves what is already posted and
    // whatever that posts in turn, not something that arrives later.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  static View& Browser() { return *View::GetInstance(); }
  static CNormalEditStateWindow& Window() { return *CNormalEditStateWindow::GetInstance(); }
  static DuiLib::CControlUI* Named(const wchar_t* name) { return Window().GetPaintManager().FindControl(name); }
  // The view posts some clicks on to itself, so the queue is served before returning. Otherwise a
  // test would look at the state before the click took effect.
  static void Send(DuiLib::CControlUI* control, const wchar_t* type) {
    Window().GetPaintManager().SendNotify(control, type);
    Serve();
  }
  // Each option carries its page's code as user data, and this is compared instead of the title,
  // which depends on the language.
  static std::vector<std::wstring> Options() {
    std::vector<std::wstring> pages;
    auto* row = static_cast<DuiLib::CContainerUI*>(Named(L"subject_lay"));
    for (int i = 0; i < row->GetCount(); ++i) pages.push_back(row->GetItemAt(i)->GetUserData().GetData());
    return pages;
  }
  static DuiLib::CControlUI* Option(const std::wstring& page) {
    auto* row = static_cast<DuiLib::CContainerUI*>(Named(L"subject_lay"));
    for (int i = 0; i < row->GetCount(); ++i) {
      if (row->GetItemAt(i)->GetUserData().GetData() == page) return row->GetItemAt(i);
    }
    return nullptr;
  }
  // Gives -1 for a page that has not been made, which differs from 0 for a page without cards.
  static int Cards(const std::wstring& page) {
    const View::SPageState* state = Browser().StateOf(page);
    return state && state->list ? state->list->GetCount() : -1;
  }
  // The bar's item of a page number.
  static DuiLib::CControlUI* BarItem(const std::wstring& page, const wchar_t* text) {
    // Found by label in the present bar, and null if the page was never made or the label is not
    // shown. Look an item up again for each click, since the bar can be made anew.
    const View::SPageState* state = Browser().StateOf(page);
    for (int i = 0; state && i < state->bar->GetCount(); ++i) {
      if (state->bar->GetItemAt(i)->GetText().Str() == text) return state->bar->GetItemAt(i);
    }
    return nullptr;
  }
  static size_t AllTools() {
    std::vector<SubjectToolHandle> tools;
    // A null subject asks for the tools of all subjects.
    SubjectToolConfig::GetInstance()->GetSubjectTools(nullptr, tools);
    return tools.size();
  }
};

TEST_F(SubjectToolBrowserTest, ShowListsTheSubjectsAndPagesEveryToolWithNineOrFourCardsAPage) {
  Browser().Show();
  Serve();
  EXPECT_EQ(Window().GetContentTag(), View::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Window().GetHWND()));
  std::vector<SubjectHandle> subjects;
  ASSERT_TRUE(SubjectToolConfig::GetInstance()->GetAllSubjects(subjects));
  // Two fixed options come before the subjects. The one for the search is in the row from the
  // start but hidden.
  std::vector<std::wstring> expected{L"all", L"search"};
  for (const SubjectHandle& subject : subjects) expected.push_back(subject->code);
  EXPECT_EQ(Options(), expected);
  EXPECT_FALSE(Option(L"search")->IsVisible());

  const int size = Browser().PageSize();
  EXPECT_EQ(size, View::PageSizeFor(Browser().MonitorWidth()));
  const int total = static_cast<int>(AllTools());
  // With one page only, the click on the last page below would prove nothing.
  ASSERT_GT(total, size) << "the catalogue fills more than one page";
  const View::SPageState* all = Browser().StateOf(L"all");
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->pageCount, View::PageCountOf(total, size));
  EXPECT_EQ(all->current, 0);
  EXPECT_EQ(Cards(L"all"), size);
  auto* card = all->list->GetItemAt(0);
  EXPECT_EQ(card->GetFixedHeight(), 173);
  EXPECT_EQ(card->GetFixedWidth(), View::CardWidthFor(Browser().MonitorWidth()));
  // The last page holds the rest.
  Send(BarItem(L"all", std::to_wstring(all->pageCount).c_str()), L"click");
  // The button labelled with the page count leads to the index one below it.
  EXPECT_EQ(all->current, all->pageCount - 1);
  // For example, 21 tools at nine a page make three pages, and the last holds 21 - 9 * 2 = 3
  // cards.
  EXPECT_EQ(Cards(L"all"), total - size * (all->pageCount - 1));

  // A subject's page is made on its first choice and kept as it was left.
  ASSERT_FALSE(subjects.empty());
  const std::wstring subject = subjects.front()->code;
  Send(Option(subject), L"click");
  std::vector<SubjectToolHandle> ofSubject;
  SubjectToolConfig::GetInstance()->GetSubjectTools(subject.c_str(), ofSubject);
  // Only the first page is shown, so a subject with more tools than fit still shows just one page
  // of them.
  EXPECT_EQ(Cards(subject), std::min<int>(size, static_cast<int>(ofSubject.size())));
  Send(Option(L"all"), L"click");
  EXPECT_EQ(all->current, all->pageCount - 1);
  // Captured for a look, at the size the pane has over a frame without its side panel here.
  SetWindowPos(Window().GetHWND(), nullptr, 0, 0, 1100, 720, SWP_NOZORDER | SWP_NOACTIVATE);
  Serve();
  // Painting at once lays the window out at its new size, so the capture does not show the old
  // one.
  Window().GetPaintManager().NeedUpdate();
  Window().GetPaintManager().Paint();
  fs::create_directories(ORVA_TEST_OUTPUT_DIR);
  EXPECT_TRUE(Window().GetPaintManager().CaptureToPng((fs::path(ORVA_TEST_OUTPUT_DIR) / "subject-tools.png").wstring().c_str()));
  Send(Named(L"btn_close"), L"click");
  EXPECT_FALSE(IsWindowVisible(Window().GetHWND()));
}

// However wide the pane, each card keeps its own size: the columns of cards stand side by side in the middle of
// the page, the next row under the first, none stretched to a share of the pane's width.
TEST_F(SubjectToolBrowserTest, TheCardsKeepTheirSizeInTheirColumnsInTheMiddleOfAPaneOfAnyWidth) {
  Browser().Show();
  Serve();
  const View::SPageState* all = Browser().StateOf(L"all");
  ASSERT_NE(all, nullptr);
  const int columns = View::ColumnsFor(Browser().MonitorWidth());
  const int width = View::CardWidthFor(Browser().MonitorWidth());
  // Without a second row the check of the vertical spacing below would have no card to test.
  ASSERT_GT(all->list->GetCount(), columns) << "the page has a second row";
  constexpr int kGap = 16;
  constexpr int kHeight = 173;
  for (const int paneWidth : {1100, 1600, 1900}) {
    SetWindowPos(Window().GetHWND(), nullptr, 0, 0, paneWidth, 760, SWP_NOZORDER | SWP_NOACTIVATE);
    Serve();
    // Card positions are set when the window is laid out, so the layout is forced here before they
    // are read.
    Window().GetPaintManager().NeedUpdate();
    Window().GetPaintManager().Paint();
    RECT client{};
    GetClientRect(Window().GetHWND(), &client);
    const RECT first = all->list->GetItemAt(0)->GetPos();
    const RECT last = all->list->GetItemAt(columns - 1)->GetPos();
    // The margins left and right of the top row must be equal. One pixel is allowed because an odd
    // remainder cannot be halved.
    EXPECT_LE(std::abs((first.left - client.left) - (client.right - last.right)), 1)
        << paneWidth << ": the cards are not in the middle, " << first.left << ".." << last.right;
    for (int i = 0; i < all->list->GetCount(); ++i) {
      const RECT card = all->list->GetItemAt(i)->GetPos();
      EXPECT_EQ(card.right - card.left, width) << paneWidth << ": card " << i;
      EXPECT_EQ(card.bottom - card.top, kHeight) << paneWidth << ": card " << i;
      // The index gives the column by remainder and the row by division. With three columns, card
      // 4 is in column 1 of row 1, one card width and gap to the right of the first and 173 + 16 =
      // 189 below it.
      EXPECT_EQ(card.left, first.left + (i % columns) * (width + kGap)) << paneWidth << ": card " << i;
      EXPECT_EQ(card.top, first.top + (i / columns) * (kHeight + kGap)) << paneWidth << ": card " << i;
    }
  }
  fs::create_directories(ORVA_TEST_OUTPUT_DIR);
  EXPECT_TRUE(Window().GetPaintManager().CaptureToPng(
      (fs::path(ORVA_TEST_OUTPUT_DIR) / "subject-tools-wide.png").wstring().c_str()));
}

TEST_F(SubjectToolBrowserTest, ASearchPageReachesEveryPageItFoundAndTheTipTextSearchesNothing) {
  Browser().Show();
  Serve();
  auto* box = static_cast<DuiLib::CRichEditUI*>(Named(L"edit_search"));
  box->SetText(box->GetTipText());
  Send(Named(L"btn_search"), L"click");
  EXPECT_EQ(Browser().StateOf(L"search"), nullptr) << "the tip text is no keyword";

  // The word is typed with blanks around it and in lower case, and must find the same tools as a
  // direct search for "tool".
  box->SetText(L"  tool  ");
  Send(box, L"return");
  const View::SPageState* found = Browser().StateOf(L"search");
  ASSERT_NE(found, nullptr);
  std::vector<SubjectToolHandle> matches;
  ASSERT_TRUE(SubjectToolConfig::GetInstance()->SearchTools(L"tool", matches));
  // More matches than one page holds are needed, or there would be no button 2 to click.
  ASSERT_GT(static_cast<int>(matches.size()), Browser().PageSize());
  EXPECT_EQ(found->total, static_cast<int>(matches.size()));
  EXPECT_EQ(found->pageCount, View::PageCountOf(found->total, Browser().PageSize()))
      << "the bar is made again once the search knows its count";
  ASSERT_NE(BarItem(L"search", L"2"), nullptr);
  Send(BarItem(L"search", L"2"), L"click");
  EXPECT_EQ(found->current, 1);
  EXPECT_EQ(Cards(L"search"), static_cast<int>(matches.size()) - Browser().PageSize());
  EXPECT_FALSE(static_cast<DuiLib::COptionUI*>(Option(L"all"))->IsSelected()) << "no subject shows as chosen";
}

TEST_F(SubjectToolBrowserTest, WhileThePackageIsPreparedANoteStandsInUntilARefreshFindsItReady) {
  SPreparingPlayer player;
  // Installed before Show, because Show asks the player whether to bring up the note or the cards.
  KyrPlayerSlot::Install(&player);
  Browser().Show();
  Serve();
  EXPECT_TRUE(Named(L"downloading_layout")->IsVisible());
  // No page is made behind the note, so the first successful refresh has to build it.
  EXPECT_EQ(Browser().StateOf(L"all"), nullptr);
  Send(Named(L"btn_refresh"), L"click");
  EXPECT_TRUE(Named(L"downloading_layout")->IsVisible()) << "still being prepared";
  // The slot refers to this same object, so the next refresh sees the new status without another
  // Install.
  player.status = kUnzipReady;
  Send(Named(L"btn_refresh"), L"click");
  EXPECT_FALSE(Named(L"downloading_layout")->IsVisible());
  ASSERT_NE(Browser().StateOf(L"all"), nullptr);
  EXPECT_EQ(Browser().StateOf(L"all")->current, 0);
}

// The side panel's subject-tool entry asks through the program's browser slot.
TEST_F(SubjectToolBrowserTest, TheSlotOpensTheBrowserAndAnotherContentTakingTheWindowMakesItAgainOnTheNextShow) {
  SubjectToolBrowserSlot::Install(&Browser());
  SubjectToolBrowserSlot::Get().Show();
  Serve();
  EXPECT_TRUE(IsWindowVisible(Window().GetHWND()));
  Window().SetContentTag(1);
  Window().SetContent(new DuiLib::CContainerUI);
  // Once other content takes the window, the view must give up its root. The next Show then builds
  // a new one instead of using controls that are no longer in the window.
  EXPECT_EQ(Browser().Root(), nullptr);
  SubjectToolBrowserSlot::Get().Show();
  Serve();
  EXPECT_NE(Browser().Root(), nullptr);
  EXPECT_EQ(Window().GetContentTag(), View::kContentTag);
  SubjectToolBrowserSlot::Install(nullptr);
}

}  // namespace
}  // namespace orva::test
