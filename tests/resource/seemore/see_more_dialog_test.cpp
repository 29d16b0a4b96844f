// The see-more window of the cloud kinds against the loopback cloud: its
// count and pages, its page bar, its filters walked level by level, the
// section popup, the kinds' titles and queries, and the failures it reports.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/dui/edit_ui.h"
#include "platform/dui/tree_view_ui.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/seemore/see_more_dialog_ui.h"
#include "tests/resource/seemore/see_more_fixture.h"

namespace orva::test {
namespace {

using SeeMoreDialogTest = SeeMoreTest;

// Drives the window through its own controls and judges it by the recorded queries, the cards and
// the toasts. Opening or searching sends a count request first and then a page request, so a test
// reads the front of the recorded requests for the count and the back for the page. Requests are
// cleared before an action whose queries are checked, and Settled is awaited before results are
// read. The filters hold a choice of their own, which reaches the cloud only when lookOver or a
// search is triggered.
std::string LastLimit(const std::vector<cloudsim::RecordedRequest>& requests) {
  return requests.empty() ? "" : requests.back().Query("limit");
}

TEST_F(SeeMoreDialogTest, FiveThousandCoursewaresMakeTwoHundredSeventyEightPagesOfEighteen) {
  Serve("courseware", 4999);  // and the catalogue's own one
  auto& window = Open<CSeeMoreDialogUI>(1);
  const auto counts = RequestsTo("/v0.6/coursewares/actions/query");
  ASSERT_GE(counts.size(), 2u);
  // The count asks for a single item, since only the total is needed from it. The page request
  // with a limit of 18 follows once the total is known.
  EXPECT_EQ(counts.front().Query("limit"), "(0,1)");
  EXPECT_NE(counts.front().Query("relation").find(Lists::kSectionOne), std::string::npos) << "the current section";
  EXPECT_EQ(window.PageBar().Group().pageCount, 278);
  EXPECT_EQ(window.PageBar().ShownTexts(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"\u2026", L"278"}));
  EXPECT_EQ(LastLimit(RequestsTo("/v0.6/coursewares/actions/query")), "(0,18)");
  EXPECT_EQ(Cards(), 18);

  Click(L"lastPage");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(window.PageBar().CurrentPage(), 278);
  // The offset is the number of items before the page: (278 - 1) x 18 = 4986.
  EXPECT_EQ(LastLimit(RequestsTo("/v0.6/coursewares/actions/query")), "(4986,18)");
  EXPECT_EQ(Cards(), 14) << "5000 - 277 x 18";
  EXPECT_EQ(window.PageBar().ShownTexts(),
            (std::vector<std::wstring>{L"1", L"\u2026", L"274", L"275", L"276", L"277", L"278"}));
}

TEST_F(SeeMoreDialogTest, APageAskedWhileAnotherIsOutReplacesIt) {
  Serve("courseware", 100);
  auto& window = Open<CSeeMoreDialogUI>(152);
  m_server.ClearRequests();
  Click(L"pageDown");  // all six pages fit: nothing moves
  // The clicks follow each other without waiting for Settled, so the first page is asked for while
  // the last may still be out. Showing the last page's answer would leave fewer than 18 cards.
  Click(L"lastPage");
  Click(L"firstPage");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(window.PageBar().CurrentPage(), 1);
  EXPECT_EQ(Cards(), 18) << "only the last request's page is shown";
}

TEST_F(SeeMoreDialogTest, EachKindHasItsTitleAndQueryAndBackgroundsHaveNoFilters) {
  Serve();
  // The filters column drives three checks: whether the filter row is visible, whether the section
  // is in the query, and which limit the first request carries.
  const struct {
    int kind;
    int title;
    const char* path;
    bool filters;
  } cases[] = {
      {1, 9004, "/v0.6/coursewares/actions/query", true},      {152, 9004, "/v0.6/coursewares/actions/query", true},
      {6, 9008, "/v0.6/questions/actions/query", true},        {7, 9010, "/v0.6/coursewareobjects/actions/query", true},
      {161, 9014, "/v0.6/assets/actions/query", true},         {18, 9012, "/v0.6/assets/actions/query", false},
      {166, 9012, "/v0.6/assets/actions/query", false},
  };
  for (const auto& c : cases) {
    m_server.ClearRequests();
    Open<CSeeMoreDialogUI>(c.kind);
    EXPECT_EQ(In(L"title")->GetText().Str(), Text(c.title)) << c.kind;
    EXPECT_EQ(In(L"combo_container")->IsVisible(), c.filters) << c.kind;
    const auto requests = RequestsTo(c.path);
    ASSERT_FALSE(requests.empty()) << c.kind;
    EXPECT_EQ(requests.front().Query("relation").find(Lists::kSectionOne) != std::string::npos, c.filters) << c.kind;
    EXPECT_NE(requests.front().Query("coverage").find("Org/zv/"), std::string::npos) << "the public catalogue";
    // The kinds without filters start their count at offset 1, not 0.
    EXPECT_EQ(requests.front().Query("limit"), c.filters ? "(0,1)" : "(1,1)") << c.kind;
    EXPECT_EQ(Cards(), 1) << c.kind;
    // The window is closed before the next round, so each kind is checked on a newly opened one.
    CloseWindow();
  }
}

TEST_F(SeeMoreDialogTest, TheFiltersStartAtTheSelectionAndWalkDownOneLevelAtATime) {
  Serve();
  Open<CSeeMoreDialogUI>(1);
  EXPECT_EQ(Combo(L"grade")->GetText().Str(), L"七年级");
  EXPECT_EQ(Combo(L"subEdition")->GetText().Str(), L"七年级上册");
  EXPECT_EQ(Combo(L"chapter")->GetText().Str(), L"第一章 细胞");
  EXPECT_EQ(In(L"section")->GetText().Str(), L"第一节 细胞的结构");
  EXPECT_EQ(Rows(L"grade"), (std::vector<std::wstring>{L"七年级", L"八年级"}));

  // The eighth grade's subjects are not in the tree yet: the platform is asked for them.
  m_server.ClearRequests();
  Choose(L"grade", L"八年级");
  // One request brings the missing subjects. The lower levels stay disabled and grey until the
  // level above them is chosen.
  EXPECT_EQ(RequestsTo("/v0.6/categories/relations").size(), 1u);
  EXPECT_EQ(Rows(L"subject"), (std::vector<std::wstring>{L"数学", L"物理"}));
  EXPECT_TRUE(Combo(L"subject")->IsEnabled());
  for (const wchar_t* lower : {L"edition", L"subEdition", L"chapter", L"section"}) {
    EXPECT_FALSE(In(lower)->IsEnabled()) << WideToUtf8(lower);
    EXPECT_EQ(In(lower)->GetBkColor(), 0xFFC5C3C8u) << WideToUtf8(lower);
  }
  Choose(L"subject", L"物理");
  EXPECT_EQ(Rows(L"edition"), (std::vector<std::wstring>{L"沪科版"}));
  Choose(L"edition", L"沪科版");
  EXPECT_EQ(Rows(L"subEdition"), (std::vector<std::wstring>{L"八年级全一册"}));
  // The level above is read again after its child was filled, which would show rows added a second
  // time.
  EXPECT_EQ(Rows(L"edition").size(), 1u) << "never listed twice";
  Choose(L"subEdition", L"八年级全一册");
  // The chapters come with a single request, made when the last book level is chosen.
  EXPECT_EQ(RequestsTo("/v0.6/teachingmaterials/actions/query").size(), 1u);
  EXPECT_EQ(Rows(L"chapter"), (std::vector<std::wstring>{L"第一章 细胞", L"第二章 显微镜"}));

  Choose(L"chapter", L"第二章 显微镜");
  EXPECT_FALSE(In(L"section")->IsEnabled()) << "a chapter without sections";
  Choose(L"chapter", L"第一章 细胞");
  EXPECT_TRUE(In(L"section")->IsEnabled());
  // Returning to a chapter with sections enables the label but does not bring back the earlier
  // section, so the choice ends at the chapter.
  EXPECT_EQ(In(L"section")->GetText().Str(), L"");

  m_server.ClearRequests();
  Click(L"lookOver");
  ASSERT_TRUE(Settled());
  const auto counts = RequestsTo("/v0.6/coursewares/actions/query");
  ASSERT_FALSE(counts.empty());
  // With no section chosen the query falls back to the deepest level that is, here the chapter.
  EXPECT_NE(counts.front().Query("relation").find(Lists::kChapterOne), std::string::npos) << "the chapter, no section";
}

TEST_F(SeeMoreDialogTest, TheSectionPopupOpensUnderTheLabelAndItsChoiceNarrowsTheSearch) {
  Serve();
  auto& window = Open<CSeeMoreDialogUI>(1);
  // Choosing the chapter again drops the section the window opened with, so a section found later
  // can only come from the popup.
  Choose(L"chapter", L"第一章 细胞");
  Click(L"section");
  // The reference is kept while the popup closes and opens again, which works because the filters
  // keep the same object and only its window goes.
  CTreeDlg& popup = window.Filters().SectionTree();
  ASSERT_TRUE(popup.IsOpen());
  RECT placed{};
  GetWindowRect(popup.GetHWND(), &placed);
  const RECT label = In(L"section")->GetPos();
  // The label's position is in client coordinates and the popup's rectangle in screen coordinates,
  // so the corner is converted before they are compared.
  POINT corner{label.left, label.bottom};
  ClientToScreen(window.GetHWND(), &corner);
  EXPECT_EQ(placed.left, corner.x);
  EXPECT_EQ(placed.top, corner.y);
  EXPECT_EQ(placed.right - placed.left, 210);
  EXPECT_EQ(placed.bottom - placed.top, 220);
  ASSERT_EQ(popup.Sections().size(), 1u);
  EXPECT_EQ(popup.Sections()[0].title, L"第一节 细胞的结构");

  // Losing the focus closes it unchanged.
  SendMessage(popup.GetHWND(), WM_KILLFOCUS, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !popup.IsOpen(); }));
  EXPECT_TRUE(window.Filters().Choice().section.Empty());

  Click(L"section");
  ASSERT_TRUE(popup.IsOpen());
  auto* tree = static_cast<DuiLib::CTreeViewUI*>(popup.GetPaintManager().FindControl(L"treeView"));
  ASSERT_NE(tree, nullptr);
  // The notification goes through the popup's own paint manager, not the see-more window's, as the
  // tree belongs to the popup.
  popup.GetPaintManager().SendNotify(tree->GetItemAt(0), L"itemclick");
  ASSERT_TRUE(PumpUntil([&] { return !popup.IsOpen(); }));
  EXPECT_EQ(In(L"section")->GetText().Str(), L"第一节 细胞的结构");
  m_server.ClearRequests();
  Click(L"lookOver");
  ASSERT_TRUE(Settled());
  const auto counts = RequestsTo("/v0.6/coursewares/actions/query");
  ASSERT_FALSE(counts.empty());
  EXPECT_NE(counts.front().Query("relation").find(Lists::kSectionOne), std::string::npos);
}

TEST_F(SeeMoreDialogTest, SearchTrimsTheKeywordAndEscapeKeepsTheWindowOpen) {
  Serve("courseware", 40);
  auto& window = Open<CSeeMoreDialogUI>(1);
  // Only the outer spaces go; those between the words must survive, or the cloud would be asked
  // for other text.
  In(L"edit_search")->SetText(L"  generated courseware 3 ");
  m_server.ClearRequests();
  // Enter in the window starts the search as the button does, so no click is needed.
  SendMessage(window.GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(Settled());
  const auto requests = RequestsTo("/v0.6/coursewares/actions/query");
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().Query("words"), "generated courseware 3");
  EXPECT_EQ(Cards(), 11) << "3 and 30 to 39";
  SendMessage(window.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  PumpUntil([] { return true; });
  EXPECT_TRUE(IsWindow(window.GetHWND()));
}

TEST_F(SeeMoreDialogTest, AnEmptyPageTakesTheCardsAwayAndAFailedCountKeepsThem) {
  Serve("courseware", 20);
  Open<CSeeMoreDialogUI>(1);
  ASSERT_EQ(Cards(), 18);
  In(L"edit_search")->SetText(L"nothing of this name");
  Click(L"btnSearch");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Cards(), 0);
  EXPECT_EQ(LastToast(), Text(128007));

  In(L"edit_search")->SetText(L"");
  Click(L"btnSearch");
  ASSERT_TRUE(Settled());
  ASSERT_EQ(Cards(), 18);
  // The count is the first request after the click, so it takes the 503. No page is asked for on a
  // failed count, and the old cards stay.
  m_server.Script("GET", "/v0.6/coursewares/actions/query", cloudsim::Reply::Json(R"({"code":"LC/SERVICE_DOWN","message":"down"})", 503));
  Click(L"lookOver");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(LastToast(), Text(128024));
  EXPECT_EQ(Cards(), 18);

  // The condition picks out the page request alone: the count, with "(0,1)", still succeeds. The
  // reply is valid JSON but an array instead of an object, which gives a different toast from a
  // failed count.
  m_server.ScriptWhen("GET", "/v0.6/coursewares/actions/query",
                      [](const cloudsim::RecordedRequest& r) { return r.Query("limit") == "(0,18)"; },
                      cloudsim::Reply::Json("[1,2,3]"));
  Click(L"lookOver");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(LastToast(), Text(128005));
  EXPECT_EQ(Cards(), 18) << "an answer that cannot be read keeps the cards";
}

TEST_F(SeeMoreDialogTest, AWindowClosedWithItsRequestsOutIsNeverReached) {
  Serve("courseware", 40);
  // The window is created by hand because Open returns with the list already loaded, and this test
  // needs the request still out.
  m_window.reset(new CSeeMoreDialogUI(1));
  m_window->Create(m_main, L"SeeMore", WS_POPUP | WS_VISIBLE, 0);
  ASSERT_TRUE(m_window->ListLoading());
  // The window goes once its request has reached the cloud (a request still queued would be cancelled with it and
  // never sent); nothing is pumped meanwhile, so the answer waits for a window that is gone.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The loop sleeps instead of pumping messages, since pumping could deliver the answer while the
  // window still exists. The deadline keeps a request that never arrives from hanging the run.
  while (RequestsTo("/v0.6/coursewares/actions/query").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(RequestsTo("/v0.6/coursewares/actions/query").empty());
  CloseWindow();
  // A later request's answer comes after the first one's, which finds nobody to answer.
  EXPECT_FALSE(Fetch(BuildCategoryRelationsUrl(L"", L"")).empty());
  EXPECT_EQ(m_window, nullptr);
}

TEST(ThreeDCardKindTest, PackagedOneIsKindFourteenAndEveryOtherValueKindTen) {
  // The values 2 and -1 are there because a test for non-zero would take them for packaged; only
  // exactly 1 gives 14.
  for (const auto& [packaged, kind] : {std::pair{0, 10}, {1, 14}, {2, 10}, {-1, 10}}) {
    EXPECT_EQ(ThreeDCardKind(packaged), kind) << packaged;
  }
}

}  // namespace
}  // namespace orva::test
