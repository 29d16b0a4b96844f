// The tile base: its rows and looks, when a reload sends, and the standard
// handling of an answer against the loopback cloud's lists.
#include <gtest/gtest.h>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/assets/assets_item.h"
#include "tests/resource/assets/assets_fixture.h"

namespace orva::test {
namespace {

constexpr const char* kQueryPath = "/v0.6/assets/actions/query";

// The smallest tile that sends: images of one chapter, their count the items received.
class CImageTile : public CAssetsItem {
 public:
  explicit CImageTile(std::wstring chapter) : m_chapter(std::move(chapter)) {}
  void DoInit() override {
    m_title = L"Images";
    SetQueryUrl(BuildImageQueryUrl(m_chapter, L"", 0, 30, 0, 0));
    CAssetsItem::DoInit();
  }
  bool OnReply(const CDownloadResult& reply) override {
    ++answers;
    HandleAnswer(reply, [](const char* body, int length, CByteStream& list) { return ParseImageList(body, &list, length); },
                 [this](CByteStream& list) {
                   m_grid->Arrange(list, 3);
                   list.position = 0;
                   return list.ReadInt();
                 });
    return true;
  }
  int answers = 0;

 private:
  std::wstring m_chapter;
};

class AssetsItemTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    m_lists.AddSized({"image", "ch-1", "Org/zv/", 3, {}, {}, {}});
    m_lists.AddSized({"image", "ch-empty", "Org/zv/", 0, {}, {}, {}});
  }
  CImageTile* AddTile(const std::wstring& chapter = L"ch-1") {
    auto* tile = new CImageTile(chapter);
    m_grid = AddGrid(EAssetsGrid::kImage);
    tile->SetOwnerGrid(m_grid);
    Column()->AddAt(tile, 0);
    return tile;
  }
  bool Answered(CImageTile* tile, int answers) {
    return ServeUntil([&] { return tile->answers >= answers; });
  }
  size_t Sent() const { return m_server.RequestsTo(kQueryPath).size(); }
  CAssetsLayout* m_grid = nullptr;
};

TEST_F(AssetsItemTest, BuildsATitleRowAndAHiddenCountAndAnimation) {
  CImageTile* tile = AddTile();
  ASSERT_NE(tile->TitleLabel(), nullptr);
  EXPECT_EQ(std::wstring(tile->TitleLabel()->GetText()), L"Images");
  EXPECT_EQ(tile->TitleLabel()->GetTextColor(), CAssetsItem::kTitleColor);
  EXPECT_EQ(tile->TitleLabel()->GetFont(), CAssetsItem::kDefaultTitleFont);
  EXPECT_FALSE(tile->CountLabel()->IsVisible());
  EXPECT_FALSE(tile->LoadingGif()->IsVisible());
  tile->SetCount(42);
  EXPECT_EQ(std::wstring(tile->CountLabel()->GetText()), L"42");
  EXPECT_TRUE(tile->CountLabel()->IsVisible());
  EXPECT_GT(tile->GetTitleWidth(), 0);
}

TEST_F(AssetsItemTest, AClickSelectsAnUnselectedTileOnceAndHoverLooksFollowTheSelection) {
  CImageTile* tile = AddTile();
  tile->SetImages(L"normal.png", L"hover.png", L"selected.png");
  int clicks = 0;
  tile->SetClickHandler(DuiLib::CDelegate(this, [&](void* sender) {
    EXPECT_EQ(sender, tile);
    ++clicks;
    return true;
  }));
  struct SStep {
    int event;
    int clicks;
    bool selected;
    DWORD title;
    const wchar_t* image;
  };
  const SStep steps[] = {
      {DuiLib::UIEVENT_MOUSEENTER, 0, false, CAssetsItem::kSelectedColor, L"hover.png"},
      {DuiLib::UIEVENT_MOUSELEAVE, 0, false, CAssetsItem::kTitleColor, L"normal.png"},
      {DuiLib::UIEVENT_BUTTONDOWN, 1, true, CAssetsItem::kSelectedColor, L"selected.png"},
      {DuiLib::UIEVENT_BUTTONDOWN, 1, true, CAssetsItem::kSelectedColor, L"selected.png"},
      {DuiLib::UIEVENT_MOUSELEAVE, 1, true, CAssetsItem::kSelectedColor, L"selected.png"},
      {DuiLib::UIEVENT_MOUSEENTER, 1, true, CAssetsItem::kSelectedColor, L"selected.png"},
  };
  for (const SStep& step : steps) {
    DuiLib::TEventUI event;
    event.Type = step.event;
    event.pSender = tile->TitleLabel();
    tile->TitleLabel()->Event(event);
    EXPECT_EQ(clicks, step.clicks) << step.event;
    EXPECT_EQ(tile->IsSelected(), step.selected) << step.event;
    EXPECT_EQ(tile->TitleLabel()->GetTextColor(), step.title) << step.event;
    EXPECT_EQ(std::wstring(tile->GetBkImage()), step.image) << step.event;
  }
  tile->SetSelected(false);
  EXPECT_EQ(tile->TitleLabel()->GetTextColor(), CAssetsItem::kTitleColor);
  EXPECT_EQ(std::wstring(tile->GetBkImage()), L"normal.png");
}

TEST_F(AssetsItemTest, AnAnswerFillsTheGridAndShowsItsCount) {
  CImageTile* tile = AddTile();
  tile->Reload(false);
  EXPECT_TRUE(tile->LoadingGif()->IsVisible());
  EXPECT_TRUE(m_grid->loading->IsVisible());
  ASSERT_TRUE(Answered(tile, 1));
  EXPECT_EQ(CardKinds(*m_grid), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(std::wstring(tile->CountLabel()->GetText()), L"3");
  EXPECT_FALSE(tile->LoadingGif()->IsVisible());
  EXPECT_FALSE(m_grid->loading->IsVisible());
  EXPECT_FALSE(m_grid->resless->IsVisible());
  EXPECT_FALSE(m_grid->netless->IsVisible());
  ASSERT_NE(tile->GetReplyBuffer(), nullptr);
}

TEST_F(AssetsItemTest, AReloadWithoutForceSendsOnlyWhileTheTileHoldsNoAnswer) {
  CImageTile* tile = AddTile();
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 1));
  tile->Reload(false);
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(CardKinds(*m_grid).size(), 3u);
  tile->Reload(true);
  ASSERT_TRUE(Answered(tile, 2));
  EXPECT_EQ(Sent(), 2u);
  EXPECT_EQ(CardKinds(*m_grid).size(), 3u);
}

TEST_F(AssetsItemTest, TheChapterEventDropsTheAnswerWithoutSending) {
  CImageTile* tile = AddTile();
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 1));
  AnnounceChapter(L"ch-2");
  EXPECT_EQ(tile->GetReplyBuffer(), nullptr);
  EXPECT_EQ(Sent(), 1u);
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 2));
  EXPECT_EQ(Sent(), 2u);
}

// A paint or a second look that reloads without force while the answer is on its way asks nothing more; a
// chapter change drops that request, so its late answer is not taken for the new chapter's.
TEST_F(AssetsItemTest, AReloadWithoutForceWaitsForTheRunningRequestAndAChapterChangeDropsIt) {
  const auto answer = [](int count, int ms) {
    return cloudsim::Reply::Json(cloudsim::ResourceListsModule::SizedAnswer({"image", "ch-1", "Org/zv/", count, {}, {}, {}},
                                                                            0, 30))
        .Slow(std::chrono::milliseconds(ms));
  };
  m_server.Script("GET", kQueryPath, answer(2, 300));
  m_server.Script("GET", kQueryPath, answer(3, 600));
  CImageTile* tile = AddTile();
  tile->Reload(false);
  tile->Reload(false);
  EXPECT_TRUE(tile->IsQueryPending());
  ASSERT_TRUE(ServeUntil([&] { return Sent() == 1; }));
  AnnounceChapter(L"ch-2");
  EXPECT_FALSE(tile->IsQueryPending());
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 1));
  EXPECT_EQ(Sent(), 2u);
  EXPECT_EQ(CardKinds(*m_grid).size(), 3u) << "the old chapter's answer came in";
  EXPECT_FALSE(tile->IsQueryPending());
}

TEST_F(AssetsItemTest, TheRefreshEventReloadsAVisibleTileOnly) {
  CImageTile* tile = AddTile();
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 1));
  tile->SetVisible(false);
  Announce(event_id::kGroupExplorerNotify);
  EXPECT_EQ(Sent(), 1u);
  tile->SetVisible(true);
  Announce(event_id::kGroupExplorerNotify);
  ASSERT_TRUE(Answered(tile, 2));
  EXPECT_EQ(Sent(), 2u);
}

TEST_F(AssetsItemTest, AnEmptyListShowsTheEmptyStateAndNotTheNetless) {
  CImageTile* tile = AddTile(L"ch-empty");
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 1));
  EXPECT_EQ(std::wstring(tile->CountLabel()->GetText()), L"0");
  EXPECT_TRUE(m_grid->resless->IsVisible());
  EXPECT_FALSE(m_grid->netless->IsVisible());
  EXPECT_FALSE(tile->IsFailed());
}

TEST_F(AssetsItemTest, AFailedTransferKeepsTheEarlierAnswerAndAnUndecodableOneDropsIt) {
  CImageTile* tile = AddTile();
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 1));
  const CByteStream* earlier = tile->GetReplyBuffer();
  // The connection drops before the answer is whole: a failed transfer.
  m_server.Script("GET", kQueryPath, cloudsim::Reply::Json(R"({"total":3,"items":[]})").CutAfter(5));
  tile->Reload(true);
  ASSERT_TRUE(Answered(tile, 2));
  EXPECT_TRUE(tile->IsFailed());
  EXPECT_EQ(tile->GetReplyBuffer(), earlier);
  EXPECT_EQ(std::wstring(tile->CountLabel()->GetText()), L"0");
  EXPECT_TRUE(m_grid->netless->IsVisible());
  EXPECT_FALSE(m_grid->resless->IsVisible());

  m_server.Script("GET", kQueryPath, cloudsim::Reply::Json("not a list"));
  tile->Reload(true);
  ASSERT_TRUE(Answered(tile, 3));
  EXPECT_TRUE(tile->IsFailed());
  EXPECT_EQ(tile->GetReplyBuffer(), nullptr);
  EXPECT_TRUE(m_grid->netless->IsVisible());
}

TEST_F(AssetsItemTest, ATileDestroyedWhileItsRequestRunsHearsNothingMore) {
  m_server.Script("GET", kQueryPath, cloudsim::Reply::Json(cloudsim::ResourceListsModule::SizedAnswer(
                                                               {"image", "ch-1", "Org/zv/", 3, {}, {}, {}}, 0, 30))
                                         .StallAfter(20));
  CImageTile* doomed = AddTile();
  doomed->Reload(false);
  ASSERT_TRUE(ServeUntil([&] { return Sent() == 1; }));
  Column()->Remove(doomed);
  // A second tile's whole answer comes and goes while the first one's stalls.
  CImageTile* tile = AddTile();
  tile->Reload(false);
  ASSERT_TRUE(Answered(tile, 1));
  EXPECT_EQ(CardKinds(*m_grid).size(), 3u);
}

}  // namespace
}  // namespace orva::test
