// The item explorer beside the group explorer: the parts of one card, and
// what the cards below it ask of it through their slot.
#include <gtest/gtest.h>

#include "app/controls/more_button_layouts.h"
#include "platform/dui/label_ui.h"
#include "resource/card/card_factory.h"
#include "resource/card/skin/course_item_ui.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/card/style_item_ui.h"
#include "tests/resource/explorer/explorer_fixture.h"

namespace orva::test {
namespace {

// Checks what the item explorer lists after a fill and how cards and the group explorer act on it.
// A fill arrives directly through FillCards or through ExplorerServicesSlot, as a byte stream set
// back to position 0 after writing so that it is read from its start. Whether a fill comes on
// screen depends on the group explorer, so tests that expect one to show open the group first. The
// tests then read the cards and the counter from the control tree.
CByteStream PartsOf(int32_t parts, int32_t vip = 0) {
  CByteStream stream(64);
  stream.WriteInt(parts);
  stream.WriteInt(vip);
  stream.position = 0;
  return stream;
}

class ItemExplorerTest : public ExplorerTest {
 protected:
  CGrowVerticalLayoutUI& Content() { return *Items().Content(); }
  DuiLib::CLabelUI* Caption(int index) {
    return FindCardControl<DuiLib::CLabelUI>(Content().GetItemAt(index), L"name");
  }
  // Three page cards of `Page`, named "n / 3", at the paths the fill gave, each knowing its index and parent.
  template <typename Page, typename Parent>
  void ExpectThreePagesOf(const Parent* parent, const std::wstring& pathStart, const wchar_t* pathEnd) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its own remaining
    // checks.
    ASSERT_EQ(Content().GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
      auto* page = dynamic_cast<Page*>(Content().GetItemAt(i));
      ASSERT_NE(page, nullptr) << "not read as a new-style record";
      // Captions and paths count from 1 while PageIndex counts from 0: the card at i = 1 is "2 /
      // 3", its path ends in 2 plus pathEnd, and its index is 1.
      EXPECT_EQ(page->GetCardName(), std::to_wstring(i + 1) + L" / 3");
      EXPECT_EQ(page->GetPath(), pathStart + std::to_wstring(i + 1) + pathEnd);
      EXPECT_EQ(page->PageIndex(), i);
      EXPECT_EQ(page->ParentCourse(), parent);
    }
  }
};

TEST_F(ItemExplorerTest, CoursePagesAreCaptionedPartOfAllAndEach170High) {
  Group().ShowWindow(true, true);
  CByteStream parts = PartsOf(5);
  Items().FillCards(kCoursePagesMode, &parts, nullptr, 0);
  ASSERT_EQ(Content().GetItemCount(), 5);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(Caption(i), nullptr);
    EXPECT_EQ(Caption(i)->GetToolTip(), std::to_wstring(i + 1) + L"/5");
    // The tooltip is plain text, but the caption carries markup: for the first card it holds "1",
    // the end of one colour run, then "/5" in grey. Searching for a part leaves the opening markup
    // free to change.
    EXPECT_NE(Caption(i)->GetText().Str().find(std::to_wstring(i + 1) + L"{/c}{c #787878}/5"), std::wstring::npos);
    EXPECT_EQ(Content().GetItemAt(i)->GetFixedHeight(), kPartCardHeight);
  }
  EXPECT_EQ(InItems(L"type_count")->GetText(), L"5");
  EXPECT_TRUE(Items().IsShown());
  EXPECT_EQ(m_items.GetWidth(), 226);
}

TEST_F(ItemExplorerTest, AnOldFamilyCoursewaresPagesAreItsOwnPageCardsNamedPartSlashAll) {
  Group().ShowWindow(true, true);
  CCourseItemUI course;
  CByteStream pages(256);
  // The order is fixed: the course's address, the page count, one more integer, then one path per
  // page.
  pages.WritePointer(&course);
  pages.WriteInt(3);
  pages.WriteInt(0);
  for (const wchar_t* page : {L"http://cdn.example/1.png", L"http://cdn.example/2.png", L"http://cdn.example/3.png"}) {
    pages.WriteWString(page);
  }
  pages.position = 0;
  ExplorerServicesSlot::Get().FillItemExplorer(kOldCoursePagesFill, pages);
  ExpectThreePagesOf<CCourseSubItemUI>(&course, L"http://cdn.example/", L".png");
  EXPECT_EQ(InItems(L"type_count")->GetText(), L"3");
  // The page cards still point at the course on this stack frame, so they are cleared before it is
  // destroyed.
  Items().ClearCards();
}

TEST_F(ItemExplorerTest, ALocalPresentationsSlidesAreItsOwnSlideCardsNamedPartSlashAll) {
  Group().ShowWindow(true, true);
  CLocalCourseItemUI presentation;
  CByteStream slides(512);
  slides.WritePointer(&presentation);
  slides.WriteInt(3);
  for (int i = 1; i <= 3; ++i) {
    // Each slide gives two strings, its file name and then its path. The name does not become the
    // caption, which is still "1 / 3" and so on.
    slides.WriteWString(L"Slide_" + std::to_wstring(i) + L".jpg");
    slides.WriteWString(L"/tmp/slides/Slide_" + std::to_wstring(i) + L".jpg");
  }
  slides.position = 0;
  ExplorerServicesSlot::Get().FillItemExplorer(kLocalSlidesFill, slides);
  ExpectThreePagesOf<CLocalCourseSubItemUI>(&presentation, L"/tmp/slides/Slide_", L".jpg");
  EXPECT_TRUE(Items().IsShown());
  Items().ClearCards();
}

TEST_F(ItemExplorerTest, AFillStaysHiddenWhileTheGroupExplorerIsHiddenOrShowsImportedFiles) {
  CByteStream parts = PartsOf(2);
  Items().FillCards(kEBookChaptersMode, &parts, nullptr, 0);
  EXPECT_EQ(Content().GetItemCount(), 2);
  EXPECT_FALSE(Items().IsShown());
  CByteStream none(8);
  Group().FillCards(51, &none, nullptr, 1);
  // The first fill has read this stream, so it is rewound to give the second fill the same two
  // parts.
  parts.position = 0;
  Items().FillCards(kEBookChaptersMode, &parts, nullptr, 0);
  EXPECT_FALSE(Items().IsShown());
}

TEST_F(ItemExplorerTest, ShowingAndHidingRaiseTheShownEventThatTheGroupExplorersShadowsFollow) {
  Items().ShowWindow(true, true);
  EXPECT_TRUE(InGroup(L"top_shadow")->IsVisible());
  EXPECT_TRUE(InGroup(L"body_shadow")->IsVisible());
  Items().ShowWindow(false, true);
  EXPECT_FALSE(InGroup(L"top_shadow")->IsVisible());
  ::SendMessage(Items().GetHWND(), kHideExplorerMessage, 0, 0);
  EXPECT_FALSE(Items().IsShown());
}

TEST_F(ItemExplorerTest, ADeletedCoursewareCardEmptiesAndHidesTheItemExplorerThroughItsSlot) {
  Group().ShowWindow(true, true);
  CByteStream parts = PartsOf(3);
  ExplorerServicesSlot::Get().FillItemExplorer(kCoursePagesMode, parts);
  ASSERT_TRUE(Items().IsShown());
  auto* course = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 1, 1, true));
  ASSERT_NE(course, nullptr);
  Group().Content()->Add(course);
  // Called directly in place of a real deletion; the card has to reach the item explorer by
  // itself, since the test never touches Items() here.
  course->OnDeleted(nullptr);
  EXPECT_FALSE(Items().IsShown());
  EXPECT_EQ(Content().GetItemCount(), 0);
  EXPECT_EQ(InItems(L"type_count")->GetText(), L"0");
  EXPECT_EQ(ExplorerServicesSlot::Get().GroupExplorerKind(), Group().CurrentCategory());
}

}  // namespace
}  // namespace orva::test
