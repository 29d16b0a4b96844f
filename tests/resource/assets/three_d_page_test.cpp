// The 3D page against the loopback cloud: its combos in rows of four from
// the classification, a choice that lists the category and puts the other
// combos back, the chapter's list paged by 30, and a page that catches up
// once per showing, not on the repaints of its own loading.
#include <gtest/gtest.h>

#include "app/controls/more_button_layouts.h"
#include "cloud/current/current_chapter.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/language.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/category_tree_fetch.h"
#include "resource/card/style_item_ui.h"
#include "resource/assets/three_d_page.h"
#include "tests/resource/assets/assets_fixture.h"

namespace orva::test {
namespace {

// Opens the 3D page and its teaser in a window, lets a simulated server answer, and checks cards
// and combos together with the requests that were sent. Lists and categories are stocked before a
// page is opened, since it starts loading when it joins the window. A step that causes a load is
// followed by a wait until nothing is pending. The teaser's tests build on the same fixture, but
// also need a subject chosen in the shared category tree and a fixed number in place of the random
// draw.
constexpr const char* kCategories = "/v0.6/categories/PF/datas";
using SCategory = cloudsim::ResourceListsModule::S3DCategory;

class ThreeDPageTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    SetCurrentChapter(L"G", L"C", 0);
  }
  // Uses EXPECT because gtest's ASSERT needs a function that returns void; a failure therefore
  // doesn't stop the test, and callers check the pointer themselves.
  CCloud3DResourceWindowUI* Open() {
    auto* page = AddPage<CCloud3DResourceWindowUI>(L"RightBar\\Cloud3DResourceWindow.xml");
    EXPECT_NE(page, nullptr);
    if (page) {
      EXPECT_TRUE(Settled(page));
    }
    return page;
  }
  // The list, the next page and the categories have separate pending flags, so the page is at rest
  // when none of the three is set.
  bool Settled(CCloud3DResourceWindowUI* page) {
    return ServeUntil([&] { return !page->IsListPending() && !page->IsNextPagePending() && !page->IsCategoryPending(); });
  }
  std::vector<cloudsim::RecordedRequest> Sent() const { return m_server.RequestsTo(kAssets); }
  static int Cards(CCloud3DResourceWindowUI* page) { return static_cast<int>(CardKinds(*page->Grid()).size()); }
  static bool HasMore(CCloud3DResourceWindowUI* page) { return page->Grid()->content->MoreContainer() != nullptr; }
  static std::vector<std::wstring> Items(DuiLib::CComboUI* combo) {
    std::vector<std::wstring> items;
    for (int i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetItemAt(i)->GetText().GetData());
    return items;
  }
  void Paint() { m_window.GetPaintManager().Paint(); }
};

TEST_F(ThreeDPageTest, SevenTopCategoriesGiveRowsOfFourAndThreeWithTheirItems) {
  std::vector<SCategory> shape;
  for (int top = 0; top < 7; ++top) {
    const std::string id = "t" + std::to_string(top);
    shape.push_back({id, "ROOT", "Top " + std::to_string(top), "PF0" + std::to_string(top), top});
  }
  // Sub B comes first in the answer but has the higher last number, so the combo's order checked
  // below can't be the order of arrival.
  shape.push_back({"t0-b", "t0", "Sub B", "PF0-B", 2});
  shape.push_back({"t0-a", "t0", "Sub A", "PF0-A", 1});
  m_lists.Set3DCategories(shape);
  CCloud3DResourceWindowUI* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Combos().size(), 7u);
  auto* guide = static_cast<DuiLib::CContainerUI*>(page->FindSubControl(L"cloud3dguide"));
  ASSERT_EQ(guide->GetCount(), 2);
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(guide->GetItemAt(0))->GetCount(), 4);
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(guide->GetItemAt(1))->GetCount(), 3);
  EXPECT_EQ(guide->GetFixedHeight(), 60);
  const std::wstring all = DuiLib::CLanguage::GetText(250005).GetData();
  // A category with children gets a first item for the whole category and then its children; one
  // without children lists just its own title.
  EXPECT_EQ(Items(page->Combos()[0]), (std::vector<std::wstring>{all, L"Sub A", L"Sub B"}));
  EXPECT_EQ(Items(page->Combos()[1]), std::vector<std::wstring>{L"Top 1"});
  EXPECT_EQ(page->Combos()[0]->GetText().Str(), L"Top 0");
}

TEST_F(ThreeDPageTest, AChoiceListsItsCategoryPutsTheOtherCombosBackAndAChapterChangeListsByChapterAgain) {
  m_lists.AddSized({"3d", "", "Org/zv/", 5, {}, {}, {}});
  CCloud3DResourceWindowUI* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Combos().size(), 2u);
  DuiLib::CComboUI* biology = page->Combos()[0];
  DuiLib::CComboUI* physics = page->Combos()[1];
  // Item 0 stands for the whole category and later items for its children: biology's item 0 gives
  // PF000001000000, item 2 gives PF000001020000. The second choice crosses from physics to
  // biology, while the third stays in the same combo.
  const struct {
    DuiLib::CComboUI* combo;
    int item;
    const wchar_t* code;
  } choices[] = {{physics, 1, L"PF000002010000"}, {biology, 0, L"PF000001000000"}, {biology, 2, L"PF000001020000"}};
  for (const auto& choice : choices) {
    ASSERT_TRUE(choice.combo->SelectItem(choice.item));
    ASSERT_TRUE(Settled(page));
    EXPECT_EQ(page->SelectedCode(), choice.code);
    EXPECT_NE(Sent().back().target.find(WideToUtf8(choice.code)), std::string::npos) << Sent().back().target;
    EXPECT_EQ(Cards(page), 5);
    DuiLib::CComboUI* other = choice.combo == biology ? physics : biology;
    EXPECT_EQ(other->GetCurSel(), -1);
    EXPECT_EQ(other->GetTextColor(), 0xFF363636u);
    EXPECT_EQ(choice.combo->GetTextColor(), 0xFFFFFFFFu);
  }
  // The same chapter as before: the announcement is enough to drop the choice, and the list is
  // asked by chapter instead of by code.
  AnnounceChapter(L"G");
  ASSERT_TRUE(Settled(page));
  EXPECT_TRUE(page->SelectedCode().empty());
  EXPECT_EQ(biology->GetCurSel(), -1);
  EXPECT_EQ(biology->GetText().Str(), L"生物");
  EXPECT_NE(Sent().back().target.find("relation=chapters/G/ASSOCIATE"), std::string::npos) << Sent().back().target;
}

TEST_F(ThreeDPageTest, TheChaptersListIsPagedByThirty) {
  // The edge of a page: 30 items fill it and leave nothing to ask for, 31 leave one card for page
  // 2.
  const struct {
    int total;
    bool more;
  } cases[] = {{30, false}, {31, true}};
  for (const auto& row : cases) {
    const std::wstring chapter = L"P" + std::to_wstring(row.total);
    m_lists.AddSized({"3d", WideToUtf8(chapter), "Org/zv/", row.total, {}, {}, {}});
    SetCurrentChapter(chapter, L"C", 0);
    CCloud3DResourceWindowUI* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Cards(page), 30) << row.total;
    EXPECT_EQ(page->Total(), row.total);
    ASSERT_EQ(HasMore(page), row.more) << row.total;
    if (row.more) {
      page->RequestNextPage();
      ASSERT_TRUE(Settled(page));
      EXPECT_EQ(Cards(page), 31);
      EXPECT_FALSE(HasMore(page));
      EXPECT_EQ(page->Page(), 2);
    }
    Column()->Remove(page);
  }
}

TEST_F(ThreeDPageTest, ThePageCatchesUpOncePerShowingAndNotOnItsOwnRepaints) {
  m_lists.AddSized({"3d", "", "Org/zv/", 3, {}, {}, {}});
  CCloud3DResourceWindowUI* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Combos()[1]->SelectItem(0));
  ASSERT_TRUE(Settled(page));
  const size_t sent = Sent().size();
  for (int paint = 0; paint < 3; ++paint) Paint();
  EXPECT_EQ(Sent().size(), sent) << "a repaint asked again";
  page->OnShownAgain();
  // Two paints after one showing may add one request, so the second paint must not catch up again.
  Paint();
  Paint();
  ASSERT_TRUE(Settled(page));
  EXPECT_EQ(Sent().size(), sent + 1);
}

TEST_F(ThreeDPageTest, AFailedClassificationIsAskedAgainAndAnUndecodableOneHidesTheCombos) {
  // Answers the first request; the second one gets the stocked classification, which makes
  // CategoriesLoaded true.
  m_server.Script("GET", kCategories, cloudsim::Reply::Json(R"({"code":"UNAVAILABLE"})", 503));
  CCloud3DResourceWindowUI* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->CategoriesLoaded());
  // A chapter change also asks again for categories that failed to load, hence two requests in
  // all.
  AnnounceChapter(L"G");
  ASSERT_TRUE(Settled(page));
  EXPECT_TRUE(page->CategoriesLoaded());
  EXPECT_EQ(m_server.RequestsTo(kCategories).size(), 2u);
  // This answer arrives but can't be read, unlike the 503 above; the combos are then hidden, not
  // left over from the earlier load.
  m_server.Script("GET", kCategories, cloudsim::Reply::Json("not a classification"));
  page->LoadCategories();
  ASSERT_TRUE(Settled(page));
  EXPECT_FALSE(page->FindSubControl(L"cloud3dguide")->IsVisible());
}

class ThreeDTeaserTest : public ThreeDPageTest {
 protected:
  using Lists = cloudsim::ResourceListsModule;
  // The course path down to a subject of the catalogue, as the course selection leaves it.
  void ChooseSubject(const char* subject) {
    // The tree is a shared instance, so it is given an empty set of relations before a new subject
    // is fetched.
    CCategoryTree::GetInstance()->ParseRelations("[]", false);
    CCategoryTreeFetch fetch(false);
    // The fetch and the flag its callback sets are locals, so the wait below keeps them alive
    // until the answer is in.
    bool finished = false;
    fetch.Start({false, Utf8ToWide(Lists::kPhase), Utf8ToWide(Lists::kGrade), Utf8ToWide(subject), L"", L""},
                [&](bool) { finished = true; });
    ASSERT_TRUE(ServeUntil([&] { return finished; }));
    CCategoryTree* tree = CCategoryTree::GetInstance();
    tree->SetPhaseCode(Utf8ToWide(Lists::kPhase));
    tree->SetGradeCode(Utf8ToWide(Lists::kGrade));
    tree->SetSubjectCode(Utf8ToWide(subject));
  }
  CCloud3DResCommonWindowUI* OpenTeaser(unsigned random) {
    auto* page = AddPage<CCloud3DResCommonWindowUI>(L"RightBar\\Cloud3DResCommonWindow.xml");
    if (!page) return nullptr;
    // Its first list came when it joined the window; the subject again draws from it.
    EXPECT_TRUE(ServeUntil([&] { return !page->IsPending(); }));
    // The draw is fixed after the first list has arrived; the second load uses that list, so
    // nothing is pending afterwards.
    page->SetRandomSource([random] { return random; });
    page->LoadResources();
    EXPECT_FALSE(page->IsPending());
    return page;
  }
  static std::vector<std::wstring> Titles(CCloud3DResCommonWindowUI* page) {
    std::vector<std::wstring> titles;
    for (int i = 0; i < page->Content()->GetCount(); ++i) {
      auto* card = dynamic_cast<CStyleItemUI*>(page->Content()->GetItemAt(i));
      if (card && card->GetHandler()) titles.push_back(card->GetHandler()->GetTitle());
    }
    return titles;
  }
  static std::vector<std::wstring> Run(int first, int count) {
    std::vector<std::wstring> titles;
    // Indexes count from 0 and titles from 1: Run(2, 5) gives "3d 3" to "3d 7".
    for (int i = first; i < first + count; ++i) titles.push_back(L"3d " + std::to_wstring(i + 1));
    return titles;
  }
};

TEST_F(ThreeDTeaserTest, ShowsFiveConsecutiveCardsEndingBeforeTheDrawnIndexOrAllOfAShortList) {
  ChooseSubject("$SB0200");
  // The random number is taken modulo the size, and the five cards end before that index but start
  // no lower than 0: 7 gives 2 to 6, 5 and 0 both give 0 to 4, and 23 % 12 = 11 gives 6 to 10.
  // Three items are fewer than five, so they are shown whole.
  const struct {
    int size;
    unsigned random;
    int first, shown;
  } cases[] = {{12, 0, 0, 5}, {12, 5, 0, 5}, {12, 7, 2, 5}, {12, 11, 6, 5}, {12, 23, 6, 5}, {3, 2, 0, 3}};
  for (const auto& row : cases) {
    m_server.Script("GET", kAssets,
                    cloudsim::Reply::Json(Lists::SizedAnswer({"3d", "", "Org/zv/", row.size, {}, {}, {}}, 0, 100)));
    CCloud3DResCommonWindowUI* page = OpenTeaser(row.random);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Titles(page), Run(row.first, row.shown)) << row.size << " items, drawn " << row.random;
    EXPECT_FALSE(page->Resless()->IsVisible());
    Column()->Remove(page);
  }
  EXPECT_EQ(Sent().back().Query("words"), WideToUtf8(L"数学通用")) << Sent().back().target;
  // One request a page, although OpenTeaser loads twice.
  EXPECT_EQ(Sent().size(), std::size(cases));
}

TEST_F(ThreeDTeaserTest, TheSameSubjectAgainDrawsWithoutAskingAndASubjectOutsideTheEightAsksNothing) {
  ChooseSubject("$SB0200");
  m_lists.AddSized({"3d", "", "Org/zv/", 12, {}, {}, {}});
  CCloud3DResCommonWindowUI* page = OpenTeaser(11);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(Sent().size(), 1u);
  // A new number without a new request shows that the list is kept and the draw repeated: 7 - 5 =
  // 2 is the first index shown.
  page->SetRandomSource([] { return 7u; });
  page->LoadResources();
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Titles(page), Run(2, 5));
  ChooseSubject(Lists::kSubject);  // the catalogue's biology is titled outside the eight
  page->LoadResources();
  EXPECT_EQ(Sent().size(), 1u);
  // The old subject's cards must go, and the page then counts as empty, not as a network failure.
  EXPECT_TRUE(Titles(page).empty());
  EXPECT_TRUE(page->Resless()->IsVisible());
  EXPECT_FALSE(page->Netless()->IsVisible());
}

}  // namespace
}  // namespace orva::test
