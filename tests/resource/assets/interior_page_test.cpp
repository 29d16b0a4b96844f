// The interior-design page against the loopback content source: its two
// trees fill the filter pop-ups (an answer again replaces their rows), the
// filters query the lists, the category chain opens one level at a time, the
// lists page by 30 behind their more box, failures show the netless state,
// the pop-ups open under their buttons and close again, and a page that goes
// with requests on their way is never answered.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "account/school/select_school_area_dlg.h"
#include "app/controls/more_button_layouts.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"
#include "resource/assets/interior_page.h"
#include "tests/resource/assets/assets_fixture.h"
#include "tests/support/cloudsim/vexa_lessons_module.h"

namespace orva::test {
namespace {

using Page = CCloudVRResource4InteriorWindowUI;

constexpr const char* kClassifyTree =
    R"({"data":{"styleList":{"s1":"Modern","s2":"Classic"},"sceneList":{"c1":"Hall"},"spaceList":{"p1":"Big"},)"
    R"("bedroomList":{"b2":"Two"},"areaList":{"a90":"90"}}})";
constexpr const char* kMaterialTree =
    R"({"data":{"m1":{"title":"Floors","sub":{"m11":{"title":"Wood","sub":{"m111":"Oak"}}}},)"
    R"("m2":{"title":"Walls"}}})";

class InteriorPageTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    m_lessons.SetCategoryAnswer("lessons_classify", kClassifyTree);
    m_lessons.SetCategoryAnswer("lessons_material", kMaterialTree);
  }
  Page* Open() {
    Page* page = AddPage<Page>(L"RightBar\\CloudVRResource4InteriorWindow.xml");
    if (page) {
      EXPECT_TRUE(ServeUntil([&] { return Settled(page); }));
    }
    return page;
  }
  static bool Settled(const Page* page) {
    return !page->IsTreePending() && !page->IsListPending(Page::kHouseList) && !page->IsListPending(Page::kHomeList);
  }
  void Lessons(const char* controller, int count, std::map<std::string, std::string> attributes = {}) {
    for (int i = 0; i < count; ++i) {
      cloudsim::VexaLesson lesson;
      lesson.title = std::string(controller) + std::to_string(i);
      lesson.controller = controller;
      lesson.attributes = attributes;
      m_lessons.AddLesson(lesson);
    }
  }
  std::vector<std::string> Searches(const char* controller) const {
    std::vector<std::string> found;
    for (const std::string& target : QueriesTo(kLessons)) {
      if (target.find(std::string("c=") + controller + "&a=search") != std::string::npos) found.push_back(target);
    }
    return found;
  }
  static int Cards(const Page& page, Page::EList list) {
    int cards = 0;
    CTileWithButtonLayoutUI* grid = page.List(list);
    for (int i = 0; grid && i < grid->GetCount(); ++i) cards += dynamic_cast<CStyleItemUI*>(grid->GetItemAt(i)) ? 1 : 0;
    return cards;
  }
  static bool HasMore(const Page& page, Page::EList list) {
    CTileWithButtonLayoutUI* grid = page.List(list);
    return grid->MoreContainer() && grid->GetItemIndex(grid->MoreContainer()) >= 0;
  }
  void Click(DuiLib::CControlUI* control) { m_window.GetPaintManager().SendNotify(control, L"click"); }
  // A row chosen, then the list's answer served.
  void Choose(Page* page, Page::EFilter filter, int row) {
    page->ChooseRow(filter, row);
    ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  }

  cloudsim::VexaLessonsModule& m_lessons = m_server.AddModule<cloudsim::VexaLessonsModule>();
};

TEST_F(InteriorPageTest, TheTreesFillThePopupsAndBothListsLoadUnfilteredFromTheContentSource) {
  Lessons("lessons_classify", 3);
  Lessons("lessons_material", 2);
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  // All, then the group's entries.
  const struct {
    Page::EFilter filter;
    int rows;
  } cases[] = {{Page::kStyle, 3}, {Page::kScene, 2}, {Page::kSpace, 2}, {Page::kBedroom, 2}, {Page::kArea, 2},
               {Page::kMainCategory, 3}};
  for (const auto& c : cases) EXPECT_EQ(page->Popup(c.filter)->RowCount(), c.rows) << c.filter;
  EXPECT_EQ(Searches("lessons_classify"), std::vector<std::string>{"/index.php?c=lessons_classify&a=search&start=0&count=30"});
  EXPECT_EQ(Searches("lessons_material"), std::vector<std::string>{"/index.php?c=lessons_material&a=search&start=0&count=30"});
  EXPECT_EQ(Cards(*page, Page::kHouseList), 3);
  EXPECT_EQ(Cards(*page, Page::kHomeList), 2);
  EXPECT_FALSE(HasMore(*page, Page::kHouseList));
  EXPECT_FALSE(page->FilterButton(Page::kCategory2)->IsEnabled());
  EXPECT_FALSE(page->FilterButton(Page::kCategory3)->IsEnabled());
  EXPECT_EQ(m_lessons.CredentialedRequests(), 0) << "the platform's key and the teacher's token stay with the platform";

  // The tab options show their part through the tab layout they are bound to.
  auto* parts = static_cast<DuiLib::CTabLayoutUI*>(m_window.Find(L"interior_parts"));
  static_cast<DuiLib::COptionUI*>(m_window.Find(L"HomeFurnishing"))->Activate();
  EXPECT_EQ(parts->GetCurSel(), 1);
  static_cast<DuiLib::COptionUI*>(m_window.Find(L"HouseType"))->Activate();
  EXPECT_EQ(parts->GetCurSel(), 0);
}

TEST_F(InteriorPageTest, AClassifyTreeOfTwoGroupsFillsOnlyTheirPopupsAndAReloadReplacesTheRows) {
  m_lessons.SetCategoryAnswer("lessons_classify", R"({"data":{"styleList":{"s1":"Modern"},"areaList":{"a1":"60"}}})");
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  for (Page::EFilter filter : {Page::kStyle, Page::kArea}) EXPECT_EQ(page->Popup(filter)->RowCount(), 2);
  for (Page::EFilter filter : {Page::kScene, Page::kSpace, Page::kBedroom}) EXPECT_EQ(page->Popup(filter)->RowCount(), 1);
  for (const wchar_t* reload : {L"house_refresh", L"home_refresh"}) Click(m_window.Find(reload));
  ASSERT_TRUE(ServeUntil([&] { return Settled(page) && Searches("lessons_classify").size() == 2; }));
  ASSERT_TRUE(ServeUntil([&] { return Settled(page) && Searches("lessons_material").size() == 2; }));
  EXPECT_EQ(page->Popup(Page::kStyle)->RowCount(), 2) << "a tree answered again replaces its rows";
  EXPECT_EQ(page->Popup(Page::kMainCategory)->RowCount(), 3);
}

TEST_F(InteriorPageTest, AStyleChoiceFiltersTheHouseListAndAllAgainQueriesWithoutAStyle) {
  Lessons("lessons_classify", 2, {{"style", "s1"}});
  Lessons("lessons_classify", 1, {{"style", "s2"}});
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  Choose(page, Page::kStyle, 2);
  EXPECT_EQ(page->FilterValue(Page::kStyle), L"s2");
  EXPECT_EQ(page->FilterButton(Page::kStyle)->GetText().Str(), L"Classic");
  EXPECT_EQ(Cards(*page, Page::kHouseList), 1);
  Choose(page, Page::kStyle, 0);
  EXPECT_EQ(page->FilterValue(Page::kStyle), L"");
  EXPECT_EQ(Cards(*page, Page::kHouseList), 3);
  const std::vector<std::string> sent = Searches("lessons_classify");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NE(sent[1].find("&style=s2&"), std::string::npos);
  EXPECT_EQ(sent[2].find("style="), std::string::npos);
}

TEST_F(InteriorPageTest, TheCategoryChainOpensOneLevelAtATimeAfterItsListAnswers) {
  Lessons("lessons_material", 1, {{"cid0", "m1"}, {"cid1", "m11"}, {"cid2", "m111"}});
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  DuiLib::CButtonUI* second = page->FilterButton(Page::kCategory2);
  DuiLib::CButtonUI* third = page->FilterButton(Page::kCategory3);
  page->ChooseRow(Page::kMainCategory, 1);
  EXPECT_FALSE(second->IsEnabled()) << "until the list answers";
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_TRUE(second->IsEnabled());
  EXPECT_FALSE(third->IsEnabled());
  // The second level's pop-up is filled from the chosen main category as it opens.
  Click(second);
  EXPECT_EQ(page->Popup(Page::kCategory2)->RowCount(), 2);
  Choose(page, Page::kCategory2, 1);
  EXPECT_TRUE(third->IsEnabled());
  Click(third);
  Choose(page, Page::kCategory3, 1);
  EXPECT_EQ(Searches("lessons_material").back(),
            "/index.php?c=lessons_material&a=search&cid0=m1&cid1=m11&cid2=m111&start=0&count=30");
  EXPECT_EQ(Cards(*page, Page::kHomeList), 1);
  // All in the main category leaves both lower levels shut.
  Choose(page, Page::kMainCategory, 0);
  EXPECT_FALSE(second->IsEnabled());
  EXPECT_FALSE(third->IsEnabled());
  EXPECT_EQ(Searches("lessons_material").back(), "/index.php?c=lessons_material&a=search&start=0&count=30");
}

TEST_F(InteriorPageTest, ATotalOfSixtyShowsMoreAfterTheFirstPageAndNoneAfterTheSecond) {
  Lessons("lessons_classify", 60);
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Cards(*page, Page::kHouseList), 30);
  EXPECT_EQ(page->Total(Page::kHouseList), 60);
  ASSERT_TRUE(HasMore(*page, Page::kHouseList));
  page->List(Page::kHouseList)->OnMoreClick(nullptr);
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Cards(*page, Page::kHouseList), 60);
  EXPECT_EQ(page->Page(Page::kHouseList), 2);
  EXPECT_FALSE(HasMore(*page, Page::kHouseList));
  EXPECT_EQ(Searches("lessons_classify").back(), "/index.php?c=lessons_classify&a=search&start=30&count=30");
}

TEST_F(InteriorPageTest, AnEmptyNextPageKeepsTheListAndPutsTheMoreButtonBackForAnotherTry) {
  Lessons("lessons_classify", 60);
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  CTileWithButtonLayoutUI* list = page->List(Page::kHouseList);
  ASSERT_TRUE(HasMore(*page, Page::kHouseList));
  // A total given as text reads as none on a next page: the page brings no lesson.
  m_lessons.SetTotalAsText(true);
  list->OnMoreClick(nullptr);
  EXPECT_TRUE(list->LoadingPanel()->IsVisible());
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Cards(*page, Page::kHouseList), 30);
  EXPECT_EQ(page->Page(Page::kHouseList), 1);
  EXPECT_TRUE(HasMore(*page, Page::kHouseList));
  EXPECT_FALSE(list->LoadingPanel()->IsVisible()) << "the wheel gives way to the more button again";
  m_lessons.SetTotalAsText(false);
  list->OnMoreClick(nullptr);
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Cards(*page, Page::kHouseList), 60);
}

TEST_F(InteriorPageTest, AFailedTreeShowsItsListsNetlessStateAndNoHostLeavesNoCoverUp) {
  const struct {
    const char* classify;
    bool netless;
  } cases[] = {{"not json", true}, {R"({"data":[1]})", true}, {kClassifyTree, false}};
  for (const auto& c : cases) {
    m_lessons.SetCategoryAnswer("lessons_classify", c.classify);
    Page* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Netless(Page::kHouseList)->IsVisible(), c.netless) << c.classify;
    Column()->Remove(page);
  }
  // A list the content source cannot answer: no host configured leaves no request on its way.
  GetAppSettings()->WriteString(setting::kContentSourceHost, L"");
  Page* page = AddPage<Page>(L"RightBar\\CloudVRResource4InteriorWindow.xml");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->IsListPending(Page::kHouseList));
  EXPECT_FALSE(m_window.Find(L"houseType_classify_mask")->IsVisible()) << "the loading cover goes at once";
}

TEST_F(InteriorPageTest, APopupOpensUnderItsButtonAndClosesOnASecondClickOrWhenFocusIsLostElsewhere) {
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  m_window.GetPaintManager().Paint();
  const struct {
    Page::EFilter filter;
    SIZE size;
  } cases[] = {{Page::kStyle, Page::kHouseFilterSize}, {Page::kMainCategory, Page::kCategoryFilterSize}};
  RECT frame{};
  GetWindowRect(m_window.GetHWND(), &frame);
  for (const auto& c : cases) {
    DuiLib::CButtonUI* button = page->FilterButton(c.filter);
    HWND popup = page->Popup(c.filter)->GetHWND();
    Click(button);
    ASSERT_TRUE(page->IsPopupOpen(c.filter));
    RECT placed{};
    GetWindowRect(popup, &placed);
    EXPECT_EQ(placed.left, frame.left + button->GetPos().left);
    EXPECT_EQ(placed.top, frame.top + button->GetPos().bottom + 3);
    EXPECT_EQ(placed.right - placed.left, c.size.cx);
    EXPECT_EQ(placed.bottom - placed.top, c.size.cy);
    EXPECT_TRUE(IsWindowVisible(popup));
    Click(button);
    EXPECT_FALSE(page->IsPopupOpen(c.filter));
    EXPECT_FALSE(IsWindowVisible(popup));
    // Focus lost with the pointer away from the button closes it too.
    Click(button);
    SetCursorPos(frame.right + 200, frame.bottom + 200);
    page->OnPopupFocusLost(c.filter);
    EXPECT_FALSE(page->IsPopupOpen(c.filter));
    EXPECT_FALSE(IsWindowVisible(popup));
  }
}

TEST_F(InteriorPageTest, APageThatGoesWithItsRequestsOnTheirWayIsNeverAnswered) {
  Lessons("lessons_classify", 5);
  Page* page = AddPage<Page>(L"RightBar\\CloudVRResource4InteriorWindow.xml");
  ASSERT_NE(page, nullptr);
  Column()->Remove(page);
  // Whatever was on its way finds nobody.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
}

}  // namespace
}  // namespace orva::test
