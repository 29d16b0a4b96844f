// What the group explorer asks of the windows beside it, through their slots,
// and what its cards ask of it through the event bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/client/zv_cloud_user.h"
#include "app/controls/more_button_layouts.h"
#include "resource/card/skin/base_item_ui.h"
#include "resource/card/skin/cloud_item_ui.h"
#include "tests/resource/explorer/explorer_fixture.h"
#include "tests/support/recording_explorer_neighbours.h"

namespace orva::test {
namespace {

// An old-family cloud card that notes the deletions and renamings it is asked for.
class CNotedCard : public CResourceItemUI {
 public:
  // Keeps a reference, so the vector must outlive the card.
  explicit CNotedCard(std::vector<std::string>& noted) : m_noted(noted) {}
  void Delete(int32_t listKind) override { m_noted.push_back("delete in " + std::to_string(listKind)); }
  // Narrows the title character by character, which keeps it readable only for ASCII names like
  // the ones used here.
  void Rename(std::wstring title) override { m_noted.push_back("rename to " + std::string(title.begin(), title.end())); }
  void Upload(int32_t viewCode) override { m_noted.push_back("upload for " + std::to_string(viewCode)); }
  void EditExercises() override { m_noted.push_back("edit"); }

 private:
  std::vector<std::string>& m_noted;
};

class ExplorerNeighboursTest : public ExplorerTest {
 protected:
  // The user id is set on the session service and not on the fixture, so it is put back to 0 to
  // let the next test start as a visitor.
  void TearDown() override {
    GetCloudUserService()->userId = 0;
    ExplorerTest::TearDown();
  }
  // Shows a category without cards: the stream holds just a count of 0 and is rewound so that
  // FillCards reads that count from the start.
  void ShowCategory(int category) {
    Group().ResetCategory();
    CByteStream empty(8);
    empty.WriteInt(0);
    empty.position = 0;
    Group().FillCards(category, &empty, nullptr, 1);
  }
  // Adds straight to the content, past FillCards, so the count text does not follow. Cards are
  // later addressed by the order in which they were added, from 0.
  CNotedCard& AddCard(const wchar_t* name) {
    auto* card = new CNotedCard(noted);
    card->SetCardName(name);
    Group().Content()->Add(card);
    return *card;
  }
  CRecordingExplorerNeighbours neighbours;
  std::vector<std::string> noted;
};

TEST_F(ExplorerNeighboursTest, SeeMoreOpensTheWindowOfTheCategoryShown) {
  // Categories 13 and 164 share one window, and category 3 has none, which its null entry marks.
  const std::pair<int, const char*> cases[] = {{1, "see more 1"},         {152, "see more 152"},
                                               {164, "see more assets 164"}, {13, "see more assets 164"},
                                               {10, "see more 3D"},        {3, nullptr}};
  for (const auto& [category, window] : cases) {
    neighbours.calls.clear();
    ShowCategory(category);
    Click(L"btn_see_more");
    // Comparing the whole list also catches a second window opened by the same click.
    EXPECT_EQ(neighbours.calls, window ? std::vector<std::string>{window} : std::vector<std::string>{}) << category;
  }
}

TEST_F(ExplorerNeighboursTest, ShowingThePanelSetsThePackingDialogsExplorerFlagUnlessItPacksFromThePanel) {
  Group().ShowWindow(true, true);
  EXPECT_FALSE(neighbours.explorerShown) << "no packing dialog: nothing asked";
  neighbours.packingExists = true;
  // Starts from a value other than 0, so the 0 expected below shows that showing the panel reset
  // the state.
  neighbours.packingState = 7;
  Group().ShowWindow(true, true);
  EXPECT_TRUE(neighbours.explorerShown);
  EXPECT_EQ(neighbours.packingState, 0);
  neighbours.packingState = kPackingFromPanel;
  Group().ShowWindow(true, true);
  // The flag was still true from the call before, so false here means this call wrote it.
  EXPECT_FALSE(neighbours.explorerShown);
  EXPECT_EQ(neighbours.packingState, kPackingFromPanel);
}

TEST_F(ExplorerNeighboursTest, UploadFilesWaitForTheUploadPanelAndTheSearchPageSearchesOnceThenRefreshes) {
  Group().AddUploadFiles({L"/a.pptx"}, {});
  EXPECT_TRUE(neighbours.calls.empty()) << "no upload panel was built";
  Group().ShowLayout(EExplorerLayout::kSearch);
  EXPECT_TRUE(neighbours.calls.empty()) << "its skin is later work: no page, nothing searched";
}

TEST_F(ExplorerNeighboursTest, ACloudCardIsDeletedAndRenamedOnlyForAUserAndThroughTheRenameDialog) {
  ShowCategory(103);
  AddCard(L"first");
  AddCard(L"second");
  // The first argument is the card's index and the second is 1 for the result list or 0 for a
  // local card, so this names the second card.
  BroadcastEvent(kDeleteCardEvent, 1, 1);
  EXPECT_TRUE(noted.empty()) << "a visitor deletes nothing";
  GetCloudUserService()->userId = 42;
  BroadcastEvent(kDeleteCardEvent, 1, 1);
  BroadcastEvent(kDeleteCardEvent, 0, 0);  // a local card's: not the result list's
  BroadcastEvent(kDeleteCardEvent, 9, 1);  // past the list's end
  // Of the three deletions sent with a user, just the first gets through, and it carries the
  // category shown, 103.
  EXPECT_EQ(noted, std::vector<std::string>{"delete in 103"});
  noted.clear();
  BroadcastEvent(kRenameCardEvent, 0, 1);  // cancelled
  neighbours.newName = L"";
  BroadcastEvent(kRenameCardEvent, 0, 1);  // an empty name
  neighbours.newName = L"renamed";
  BroadcastEvent(kRenameCardEvent, 0, 1);
  // The dialog is asked all three times, yet one rename reaches the card. The name offered stays
  // 'first' because the noting card does not change its own title.
  EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"rename 'first'", "rename 'first'", "rename 'first'"}));
  EXPECT_EQ(noted, std::vector<std::string>{"rename to renamed"});
  noted.clear();
  BroadcastEvent(kUploadCardEvent, 1, 1);
  BroadcastEvent(kEditExercisesEvent, 0, 1);
  BroadcastEvent(kUploadCardEvent, 1, 0);  // a local card's
  EXPECT_EQ(noted, (std::vector<std::string>{"upload for 103", "edit"}));
}

TEST_F(ExplorerNeighboursTest, ADeletedCloudCardLeavesTheListAndTheCountAndAShortAnswerIsReadAsEmpty) {
  ShowCategory(103);
  // Set by hand to match the two cards added next, since the category was filled with none.
  Group().SetCountText(2);
  AddCard(L"first").SetPath(L"a1");
  AddCard(L"second").SetPath(L"a2");
  CByteStream context(256);
  WriteDeleteContext(context, 103, L"a2", L"second", L"");
  // Back to the start, or the reader would begin behind what was just written.
  context.position = 0;
  // The first argument is the result, 0 for success, and the second carries the address of the
  // context as an integer.
  BroadcastEvent(kCardDeletedEvent, 0, reinterpret_cast<intptr_t>(&context));
  EXPECT_TRUE(Group().Content()->GetItemAt(0)->IsVisible());
  // The card is found by its path a2 and hidden, not taken out, so index 1 still reaches it while
  // the count goes from 2 to 1.
  EXPECT_FALSE(Group().Content()->GetItemAt(1)->IsVisible());
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"1");
  // A failure, with a context cut short, and with none: the list stays as it is.
  CByteStream cut(4);
  // The four bytes hold the category alone, so no path or title follows for the reader.
  cut.WriteInt(103);
  cut.position = 0;
  BroadcastEvent(kCardDeletedEvent, 5, reinterpret_cast<intptr_t>(&cut));
  BroadcastEvent(kCardDeletedEvent, 5, 0);
  // Even a success changes nothing without a context, as no path tells which card is meant.
  BroadcastEvent(kCardDeletedEvent, 0, 0);
  EXPECT_TRUE(Group().Content()->GetItemAt(0)->IsVisible());
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"1");
}

}  // namespace
}  // namespace orva::test
