// The multimedia, drive and school pages: one tab current whatever the
// clicks, the more box asking the tile's next page, when each page reloads,
// and the school's all tab merging exactly one pass of the four kinds.
#include <gtest/gtest.h>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/current/current_chapter.h"
#include "platform/dui/label_ui.h"
#include "resource/assets/media_pages.h"
#include "tests/resource/assets/assets_fixture.h"

namespace orva::test {
namespace {

// Stocks a simulated server with lists of known sizes, adds a page to a window and serves its
// requests until the page reaches a wanted state. The outcome is then read from the tiles, the
// grids and the requests sent. The lists and the signed-in user have to be in place before
// AddPage, because the page starts loading when it is added. Waits poll a condition, so their
// result is asserted before the page is read.
class MediaPagesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    SetCurrentChapter(L"G", L"C", 0);
  }
  static std::wstring CountText(CAssetsItem* tile) { return tile->CountLabel()->GetText().GetData(); }
  // Counts since the last ClearRequests, so a test that doesn't clear has to expect running
  // totals: 4 after one page's load, 8 after its reload.
  size_t Sent() const { return m_server.RequestsTo(kAssets).size(); }
  // The school's four kinds: 2 pictures, no video, 1 animation, 3 audio, in school 7's library.
  void StockTheSchool() {
    SignIn(0, 7);
    m_lists.AddSized({"image", "G", "Org/7/", 2, {}, {}, {}});
    m_lists.AddSized({"video", "G", "Org/7/", 0, {}, {}, {}});
    m_lists.AddSized({"flash", "G", "Org/7/", 1, {}, {}, {}});
    m_lists.AddSized({"audio", "G", "Org/7/", 3, {}, {}, {}});
  }
  // Both signs are needed: the grid's loading box and the tile's own animation have to be gone
  // before cards and count can be read.
  bool Merged(CSchoolAssetsWindowUI* page) {
    return ServeUntil([&] { return !page->Grid(0)->loading->IsVisible() && !page->Tile(0)->LoadingGif()->IsVisible(); });
  }
};

TEST_F(MediaPagesTest, OneTabIsCurrentAndOneGridShowsAfterAnyClicks) {
  StockTheSchool();
  auto* page = AddPage<CSchoolAssetsWindowUI>(L"RightBar\\SchoolAssetsWindow.xml");
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->TabCount(), 5);
  // The empty sequence must stay first, since it checks the tab a new page opens on. The others
  // start from the tab the previous one left; {2, 2} clicks the current tab again.
  const std::vector<int> sequences[] = {{}, {0}, {2, 2}, {4, 1, 3, 3, 0}, {1, 2, 3, 4, 4, 2}};
  for (const std::vector<int>& clicks : sequences) {
    for (int tab : clicks) ClickTab(page->Tile(tab));
    const int expected = clicks.empty() ? 0 : clicks.back();
    int selected = 0;
    int visible = 0;
    for (int tab = 0; tab < page->TabCount(); ++tab) {
      selected += page->Tile(tab)->IsSelected() ? 1 : 0;
      visible += page->Grid(tab)->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(page->CurrentTile(), page->Tile(expected));
    EXPECT_TRUE(page->Grid(expected)->IsVisible());
    EXPECT_EQ(page->Tile(expected)->TitleLabel()->GetTextColor(), CAssetsItem::kSelectedColor);
  }
}

TEST_F(MediaPagesTest, TwoTabsShareWhatTheirTitlesLeaveOf168Pixels) {
  struct SCase {
    int first, second;
    STabWidths widths;
  };
  // What the titles leave of 168 is halved: 40 + 50 leaves 78, so both gain 39 and become 79 and
  // 89. An odd rest loses a pixel: 41 + 40 leaves 87, both gain 43, and 84 + 83 is 167. With
  // nothing left, as for 120 + 90, the widths stay as they are.
  const SCase cases[] = {{40, 50, {79, 89}}, {41, 40, {84, 83}}, {100, 68, {100, 68}}, {120, 90, {120, 90}},
                         {0, 0, {84, 84}}};
  for (const SCase& row : cases) {
    const STabWidths widths = TwoTabWidths(row.first, row.second);
    EXPECT_EQ(widths.first, row.widths.first) << row.first << "+" << row.second;
    EXPECT_EQ(widths.second, row.widths.second) << row.first << "+" << row.second;
  }
}

TEST_F(MediaPagesTest, TheSchoolsAllTabMergesTheKindsPicturesFirstThenAnimationThenAudio) {
  StockTheSchool();
  auto* page = AddPage<CSchoolAssetsWindowUI>(L"RightBar\\SchoolAssetsWindow.xml");
  ASSERT_TRUE(Merged(page));
  // Kind 3 is a picture, 4 an animation and 5 a sound; the stock of 2, 0, 1 and 3 gives six cards.
  EXPECT_EQ(CardKinds(*page->Grid(0)), (std::vector<int>{3, 3, 4, 5, 5, 5}));
  EXPECT_EQ(CountText(page->Tile(0)), L"6");
  EXPECT_FALSE(page->Grid(0)->resless->IsVisible());
  EXPECT_FALSE(page->Grid(0)->netless->IsVisible());
  EXPECT_EQ(CountText(page->Tile(2)), L"0");
  ClickTab(page->Tile(2));
  EXPECT_TRUE(page->Grid(2)->resless->IsVisible());
}

TEST_F(MediaPagesTest, AForcedReloadDuringAPassStillMergesOnePass) {
  StockTheSchool();
  auto* page = AddPage<CSchoolAssetsWindowUI>(L"RightBar\\SchoolAssetsWindow.xml");
  page->RefreshTiles();
  page->RefreshTiles();
  ASSERT_TRUE(Merged(page));
  // Answers that were already on their way when a reload replaced them must not count towards a later pass.
  ASSERT_TRUE(ServeUntil([&] { return Sent() >= 4; }));
  ServePending();
  // A second pass merged in would show more than 2 + 0 + 1 + 3 = 6 cards, and a late answer
  // counted after the merge would leave LoadedCount above zero.
  EXPECT_EQ(CardKinds(*page->Grid(0)).size(), 6u);
  EXPECT_EQ(CountText(page->Tile(0)), L"6");
  EXPECT_EQ(page->LoadedCount(), 0);
}

TEST_F(MediaPagesTest, OneFailedKindShowsTheAllTabNetlessAndAllEmptyShowsItEmpty) {
  StockTheSchool();
  // Fails one of the four requests, picked by its category, with an answer that breaks off early.
  m_server.ScriptWhen("GET", kAssets,
                      [](const cloudsim::RecordedRequest& request) {
                        return request.Query("category").find("$RA0103") != std::string::npos;
                      },
                      cloudsim::Reply::Json(R"({"total":1,"items":[]})").CutAfter(3));
  auto* page = AddPage<CSchoolAssetsWindowUI>(L"RightBar\\SchoolAssetsWindow.xml");
  ASSERT_TRUE(Merged(page));
  EXPECT_TRUE(page->Grid(0)->netless->IsVisible());
  // There is no partial merge: the kinds that did arrive stay out of the first tab, while the
  // pictures' own tab keeps its two cards.
  EXPECT_EQ(CountText(page->Tile(0)), L"0");
  EXPECT_TRUE(CardKinds(*page->Grid(0)).empty());
  EXPECT_EQ(CardKinds(*page->Grid(1)).size(), 2u);

  SignIn(0, 8);
  for (const char* kind : {"image", "video", "flash", "audio"}) m_lists.AddSized({kind, "G", "Org/8/", 0, {}, {}, {}});
  // G is already the current chapter; the announcement still sets off a reload, which now reads
  // school 8's four empty lists.
  AnnounceChapter(L"G");
  ASSERT_TRUE(Merged(page));
  EXPECT_EQ(CountText(page->Tile(0)), L"0");
  EXPECT_TRUE(page->Grid(0)->resless->IsVisible());
  for (int tab = 0; tab < page->TabCount(); ++tab) EXPECT_FALSE(page->Grid(tab)->netless->IsVisible()) << tab;
}

TEST_F(MediaPagesTest, AChapterChangeReloadsTheHiddenMultimediaPageButNotTheHiddenSchoolPage) {
  StockTheSchool();
  auto* media = AddPage<CAssetsWindowUI>(L"RightBar\\AssetsWindow.xml");
  auto* school = AddPage<CSchoolAssetsWindowUI>(L"RightBar\\SchoolAssetsWindow.xml");
  ASSERT_TRUE(Merged(school));
  ASSERT_TRUE(ServeUntil([&] { return Sent() == 8; }));
  media->SetVisible(false);
  school->SetVisible(false);
  m_server.ClearRequests();
  AnnounceChapter(L"H");
  ASSERT_TRUE(ServeUntil([&] { return Sent() == 4; }));
  // The count can't tell which page asked, but the coverage can: the school page would ask for
  // Org/7/.
  for (const cloudsim::RecordedRequest& request : m_server.RequestsTo(kAssets)) {
    EXPECT_EQ(request.Query("coverage"), "Org/zv/");
    EXPECT_NE(request.Query("relation").find("chapters/H/"), std::string::npos);
  }
  // Shown again by the explorer, the school page asks for the new chapter.
  school->SetVisible(true);
  dynamic_cast<IExplorerPageShownAgain*>(school)->OnShownAgain();
  ASSERT_TRUE(ServeUntil([&] { return Sent() == 8; }));
}

TEST_F(MediaPagesTest, TheMoreBoxOfAMultimediaGridAsksItsTileForTheNextPage) {
  m_lists.AddSized({"image", "G", "Org/zv/", 40, {}, {}, {}});
  auto* page = AddPage<CAssetsWindowUI>(L"RightBar\\AssetsWindow.xml");
  CAssetsLayout* images = page->Grid(0);
  ASSERT_TRUE(ServeUntil([&] { return images->content->MoreContainer() != nullptr; }));
  // 40 pictures come as pages of 30 and 10, so the box is there after the first page and gone
  // after the second.
  EXPECT_EQ(CardKinds(*images).size(), 30u);
  images->content->OnMoreClick(nullptr);
  ASSERT_TRUE(ServeUntil([&] { return CardKinds(*images).size() == 40u; }));
  EXPECT_EQ(images->content->MoreContainer(), nullptr);
  EXPECT_EQ(CountText(page->Tile(0)), L"40");
}

TEST_F(MediaPagesTest, TheDrivePageReloadsWhenShownAgainAndIgnoresChapters) {
  SignIn(42, 0);
  m_lists.AddSized({"image", "", "User/42/", 3, {}, {}, {}});
  auto* page = AddPage<CKobbinAssetsWindowUI>(L"RightBar\\KobbinAssetsWindow.xml");
  ASSERT_TRUE(ServeUntil([&] { return Sent() == 4; }));
  ASSERT_TRUE(ServeUntil([&] { return CardKinds(*page->Grid(0)).size() == 3u; }));
  AnnounceChapter(L"H");
  // Gives a request sent by mistake the chance to reach the server before the count is compared.
  ServePending();
  EXPECT_EQ(Sent(), 4u);
  page->OnShownAgain();
  ASSERT_TRUE(ServeUntil([&] { return Sent() == 8; }));
}

}  // namespace
}  // namespace orva::test
