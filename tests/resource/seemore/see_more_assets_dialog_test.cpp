// The multimedia see-more window against the loopback cloud: its four tabs
// count their kinds in one load pass whose end builds the page bar and asks
// for the chosen kind's first page; a tab click turns to another kind; a
// failed count still ends the pass; a chapter of sections is not asked for.
#include <gtest/gtest.h>

#include <string>

#include "app/controls/more_button_layouts.h"
#include "platform/dui/label_ui.h"
#include "resource/seemore/see_more_assets_dialog_ui.h"
#include "tests/resource/seemore/see_more_fixture.h"

namespace orva::test {
namespace {

constexpr const char* kAssets = "/v0.6/assets/actions/query";
using K = EAssetsMoreKind;

class SeeMoreAssetsDialogTest : public SeeMoreTest {
 protected:
  CSeeMoreAssetsDialogUI& OpenAssets() {
    auto& window = Open<CSeeMoreAssetsDialogUI>();
    EXPECT_TRUE(PassEnded(window));
    return window;
  }
  bool PassEnded(CSeeMoreAssetsDialogUI& window) {
    return PumpUntil([&] { return !window.PassRunning() && !window.ListLoading(); });
  }
  static int CardsOf(CSeeMoreAssetsDialogUI& window, K kind) {
    CAssetsLayoutMore* grid = window.Grid(kind);
    return grid != nullptr && grid->content != nullptr ? grid->content->GetCount() : -1;
  }
  static std::wstring CountShown(CSeeMoreAssetsDialogUI& window, K kind) {
    return window.Tile(kind)->CountLabel()->GetText().Str();
  }
  // The requests for pages (18 at a time) of the kind's category.
  size_t PagesAsked(const std::string& category, const std::string& limit) {
    size_t asked = 0;
    for (const auto& request : RequestsTo(kAssets)) {
      if (request.Query("category").rfind(category, 0) == 0 && request.Query("limit") == limit) ++asked;
    }
    return asked;
  }
  static void ClickTab(CSeeMoreAssetsDialogUI& window, K kind) {
    DuiLib::TEventUI event{};
    window.Tile(kind)->OnLeftClick(event);
  }
};

TEST_F(SeeMoreAssetsDialogTest, TheOpeningCountsEveryKindAndShowsTheFirstEighteenImages) {
  Serve("image", 20);
  auto& window = OpenAssets();
  // The section holds two images of its own beside the twenty, and one of each other kind.
  const struct {
    K kind;
    int total;
    const char* category;
  } kKinds[] = {{K::kImage, 22, "$RA0101"}, {K::kVideo, 1, "$RA0103"}, {K::kAnimation, 1, "$RA0104"},
                {K::kAudio, 1, "$RA0102"}};
  for (const auto& k : kKinds) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    EXPECT_EQ(window.Total(k.kind), k.total);
    EXPECT_EQ(CountShown(window, k.kind), std::to_wstring(k.total));
    EXPECT_EQ(PagesAsked(k.category, "(0,500)"), 1u) << "each tile counts its kind once";
    EXPECT_EQ(window.Grid(k.kind)->IsVisible(), k.kind == K::kImage);
  }
  EXPECT_EQ(window.Selected(), K::kImage);
  EXPECT_EQ(window.PageBar().Group().pageCount, 2);
  EXPECT_EQ(CardsOf(window, K::kImage), 18);
  EXPECT_FALSE(In(L"item_mask")->IsVisible());
  for (const auto& request : RequestsTo(kAssets)) {
    EXPECT_NE(request.Query("relation").find(Lists::kSectionOne), std::string::npos) << request.target;
  }
  Click(L"lastPage");
  ASSERT_TRUE(PumpUntil([&] { return PagesAsked("$RA0101", "(18,18)") == 1; }));
  ASSERT_TRUE(PassEnded(window));
  EXPECT_EQ(CardsOf(window, K::kImage), 4);
}

TEST_F(SeeMoreAssetsDialogTest, ATabClickTurnsToItsKindOnceAndItsAnswerLeavesThePageBarAlone) {
  Serve();
  auto& window = OpenAssets();
  m_server.ClearRequests();
  ClickTab(window, K::kVideo);
  EXPECT_EQ(window.Selected(), K::kVideo);
  EXPECT_TRUE(window.Grid(K::kVideo)->IsVisible());
  EXPECT_FALSE(window.Grid(K::kImage)->IsVisible());
  // The tab asks its count and its first page at once; either may reach the cloud first.
  ASSERT_TRUE(PumpUntil([&] {
    return CountShown(window, K::kVideo) == L"1" && CardsOf(window, K::kVideo) == 1 &&
           PagesAsked("$RA0103", "(0,500)") >= 1;
  }));
  ASSERT_TRUE(PassEnded(window));
  EXPECT_EQ(PagesAsked("$RA0103", "(0,18)"), 1u) << "the tab's own answer asked for its first page again";
  EXPECT_EQ(PagesAsked("$RA0103", "(0,500)"), 1u);
  // Four tab answers outside a load pass are not a pass's end either.
  const struct {
    K kind;
    const char* category;
  } kTabs[] = {{K::kAnimation, "$RA0104"}, {K::kAudio, "$RA0102"}, {K::kImage, "$RA0101"}};
  for (const auto& tab : kTabs) {
    ClickTab(window, tab.kind);
    ASSERT_TRUE(PumpUntil([&] { return PagesAsked(tab.category, "(0,500)") == 1 && !window.ListLoading(); }));
    ASSERT_TRUE(PassEnded(window));
  }
  EXPECT_EQ(PagesAsked("$RA0101", "(0,18)"), 1u) << "the fourth tab answer asked for the first page again";
  EXPECT_EQ(CardsOf(window, K::kImage), 2);
  // The chosen tab clicked again does nothing.
  m_server.ClearRequests();
  ClickTab(window, window.Selected());
  EXPECT_FALSE(PumpUntil([&] { return !RequestsTo(kAssets).empty(); }, std::chrono::seconds(1)));
}

TEST_F(SeeMoreAssetsDialogTest, AFailedCountShowsZeroAndStillEndsThePass) {
  Serve("image", 20);
  m_server.ScriptWhen(
      "GET", kAssets,
      [](const cloudsim::RecordedRequest& request) { return request.Query("category").rfind("$RA0102", 0) == 0; },
      cloudsim::Reply::Json(R"({"code":"LC/SERVER_ERROR"})", 500), 100);
  auto& window = OpenAssets();
  EXPECT_EQ(CountShown(window, K::kAudio), L"0");
  EXPECT_TRUE(window.Tile(K::kAudio)->IsFailed());
  EXPECT_EQ(window.PageBar().Group().pageCount, 2);
  EXPECT_EQ(CardsOf(window, K::kImage), 18);
  EXPECT_FALSE(In(L"item_mask")->IsVisible());
  // Its tab shows its grid's network-failure state and no card.
  ClickTab(window, K::kAudio);
  // The tab asks its kind again: its failed mark is the last pass's until that answer is in.
  ASSERT_TRUE(PumpUntil([&] {
    return !window.ListLoading() && !window.Tile(K::kAudio)->IsQueryPending() && window.Tile(K::kAudio)->IsFailed();
  }));
  EXPECT_TRUE(window.Grid(K::kAudio)->netless->IsVisible());
  EXPECT_EQ(CardsOf(window, K::kAudio), 0);
}

TEST_F(SeeMoreAssetsDialogTest, AWholeChapterOfSectionsIsNotAskedForAndTheMaskGoes) {
  Serve();
  auto& window = OpenAssets();
  // Choosing the chapter again leaves its section unchosen.
  const std::wstring chapter = Combo(L"chapter")->GetText().Str();
  ASSERT_FALSE(chapter.empty());
  Choose(L"chapter", chapter);
  ASSERT_TRUE(window.Snapshot().section.Empty() || window.Filters().Choice().section.Empty());
  m_server.ClearRequests();
  Click(L"lookOver");
  EXPECT_EQ(LastToast(), Text(128014));
  EXPECT_FALSE(window.PassRunning());
  EXPECT_FALSE(In(L"item_mask")->IsVisible());
  EXPECT_FALSE(PumpUntil([&] { return !RequestsTo(kAssets).empty(); }, std::chrono::seconds(1)));
}

}  // namespace
}  // namespace orva::test
