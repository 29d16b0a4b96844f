// The two-tab pages: the courseware page loads only while shown and catches
// up at its next paint, keeps the e-book tab empty for the content source and
// puts the item explorer away on a tab change; the VR page reloads on every
// chapter change and shows the see-more row only on its resource tab; the
// local VR page keeps the import view below whichever tab and ignores the
// chapter.
#include <gtest/gtest.h>

#include "app/controls/more_button_layouts.h"
#include "cloud/current/current_chapter.h"
#include "platform/dui/label_ui.h"
#include "resource/assets/course_vr_pages.h"
#include "resource/explorer/group_explorer_ui.h"
#include "tests/resource/assets/assets_fixture.h"
#include "tests/support/cloudsim/vexa_lessons_module.h"

namespace orva::test {
namespace {

class CoursePagesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    SetCurrentChapter(L"G", L"C", 0);
    CEventBus::GetInstance()->Subscribe(kItemExplorerShownEvent, MakeEventDelegate(this, &CoursePagesTest::OnShown));
  }
  void TearDown() override {
    CEventBus::GetInstance()->Unsubscribe(kItemExplorerShownEvent, MakeEventDelegate(this, &CoursePagesTest::OnShown));
    AssetsTest::TearDown();
  }
  bool OnShown(SEventRecord* record) {
    shown.push_back(record->first);
    return true;
  }
  size_t Sent(const char* path) const { return m_server.RequestsTo(path).size(); }
  static bool Settled(const CAssetsTabPageUI* page) {
    for (int tab = 0; tab < page->TabCount(); ++tab) {
      if (page->Tile(tab)->IsQueryPending()) return false;
    }
    return true;
  }
  void Paint() { m_window.GetPaintManager().Paint(); }
  std::vector<intptr_t> shown;
};

TEST_F(CoursePagesTest, AHiddenCoursewarePageAsksNothingOnAChapterChangeAndCatchesUpWhenPaintedAgain) {
  auto* page = AddPage<CCloudCourseWindowUI>(L"RightBar\\CloudCourseWindow.xml");
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->TabCount(), 2);
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Sent(kCoursewares), 1u);
  EXPECT_EQ(Sent(kEBooks), 1u);
  // Paints of a page whose tiles hold their answers ask nothing.
  Paint();
  Paint();
  EXPECT_EQ(Sent(kCoursewares) + Sent(kEBooks), 2u);
  page->SetVisible(false);
  AnnounceChapter(L"G2");
  Paint();
  EXPECT_EQ(Sent(kCoursewares) + Sent(kEBooks), 2u);
  page->SetVisible(true);
  Paint();
  // The repaints the reload itself causes while its answers are on their way ask nothing more.
  Paint();
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Sent(kCoursewares), 2u);
  EXPECT_EQ(Sent(kEBooks), 2u);
  EXPECT_NE(m_server.RequestsTo(kCoursewares).back().target.find("G2"), std::string::npos);
}

TEST_F(CoursePagesTest, WithTheContentSourceTheCoursewareTabListsLessonsAndTheEBookTabStaysEmpty) {
  auto& lessons = m_server.AddModule<cloudsim::VexaLessonsModule>();
  cloudsim::VexaLesson lesson;
  lesson.title = "lesson";
  lesson.chapter = "G";
  lesson.controller = "lessons_textbook";
  lessons.AddLesson(lesson);
  m_lists.AddSized({"ebook", "", "Org/zv/", 2, {}, {}, {}});
  auto* page = AddPage<CCloudCourseWindowUI>(L"RightBar\\CloudCourseWindow.xml");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  ASSERT_GT(CardKinds(*page->Grid(1)).size(), 0u);
  const size_t books = Sent(kEBooks);
  UseContentSource(true);
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  Paint();
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Sent(kLessons), 1u);
  EXPECT_EQ(CardKinds(*page->Grid(0)), std::vector<int>{31});
  EXPECT_TRUE(CardKinds(*page->Grid(1)).empty());
  EXPECT_EQ(Sent(kEBooks), books);
}

TEST_F(CoursePagesTest, ATabChangeOfTheCoursewarePagePutsTheItemExplorerAway) {
  auto* page = AddPage<CCloudCourseWindowUI>(L"RightBar\\CloudCourseWindow.xml");
  ASSERT_NE(page, nullptr);
  ClickTab(page->Tile(0));
  EXPECT_TRUE(shown.empty()) << "the tab shown already did something";
  ClickTab(page->Tile(1));
  EXPECT_EQ(shown, std::vector<intptr_t>{0});
  EXPECT_TRUE(page->Grid(1)->IsVisible());
  EXPECT_FALSE(page->Grid(0)->IsVisible());
}

TEST_F(CoursePagesTest, TheVRPageShowsTheSeeMoreRowOnItsResourceTabOnlyAndReloadsWhileHidden) {
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* seeMore =
      builder.Create(L"<HorizontalLayout name=\"lay_see_more\" height=\"30\" visible=\"false\"/>", nullptr, nullptr,
                     &m_window.GetPaintManager());
  Column()->Add(seeMore);
  auto* page = AddPage<CCloudVRResourceWindowUI>(L"RightBar\\CloudVRResourceWindow.xml");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(seeMore->IsVisible());
  const struct {
    int tab;
    bool seeMore;
  } clicks[] = {{1, false}, {1, false}, {0, true}, {0, true}, {1, false}};
  for (const auto& click : clicks) {
    ClickTab(page->Tile(click.tab));
    EXPECT_EQ(seeMore->IsVisible(), click.seeMore) << "after a click on tab " << click.tab;
  }
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Sent(kAssets), 1u);
  EXPECT_EQ(Sent(kCoursewares), 1u);
  page->SetVisible(false);
  AnnounceChapter(L"G2");
  ASSERT_TRUE(ServeUntil([&] { return Settled(page); }));
  EXPECT_EQ(Sent(kAssets), 2u);
  EXPECT_EQ(Sent(kCoursewares), 2u);
}

TEST_F(CoursePagesTest, TheLocalVRPageKeepsItsImportViewBelowEitherTabAndIgnoresTheChapter) {
  auto* page = AddPage<CLocalVRResourceWindowUI>(L"RightBar\\LocalVRResourceWindow.xml");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->ImportView(), nullptr);
  auto* content = static_cast<DuiLib::CContainerUI*>(page->FindSubControl(L"content"));
  EXPECT_EQ(content->GetItemIndex(page->ImportView()), 2) << "the import view is not behind the two grids";
  for (int tab : {1, 0, 1}) {
    ClickTab(page->Tile(tab));
    EXPECT_TRUE(page->ImportView()->IsVisible());
    EXPECT_TRUE(page->Grid(tab)->IsVisible());
  }
  EXPECT_EQ(Sent(kAssets) + Sent(kCoursewares), 0u) << "the page itself asked";
  AnnounceChapter(L"G2");
  EXPECT_EQ(Sent(kAssets) + Sent(kCoursewares), 0u);
}

}  // namespace
}  // namespace orva::test
