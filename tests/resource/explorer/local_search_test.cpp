// The group explorer's parts of a search: the local results grouped by
// catalogue category, each group's "show all" on the local result page, and
// the hot words offered when nothing was found.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/controls/slider_tab_layout.h"
#include "core/animation/action_manager.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/markup_text.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/explorer/explorer_pages.h"
#include "resource/explorer/tab_layout_local_page_ui.h"
#include "tests/resource/explorer/explorer_fixture.h"

namespace orva::test {
namespace {

// Checks the search page within the group explorer: sections of local results, the result page
// behind a section's "show all", and the hot words for a search without hits.
// SetLocalSearchResults hands over the groups, and ShowLocalSearchResults or the broadcast event
// then puts them on the page, where the tests read the controls by name. The two kinds of answer
// share that page: showing found files hides hot words already there, and hot words that arrive
// later stay away.
class LocalSearchTest : public ExplorerTest {
 protected:
  // The local results lie on the search page: a plain layout stands in for the search panel, showing its results.
  void SetUp() override {
    ExplorerTest::SetUp();
    // The page's factory must be registered before ShowLayout asks for the search layout. The cast
    // gives the lambda the base pointer as its return type.
    RegisterExplorerPage(L"SearchWindowUI", [] { return static_cast<DuiLib::CControlUI*>(new DuiLib::CVerticalLayoutUI); });
    ASSERT_NE(Group().ShowLayout(EExplorerLayout::kSearch), nullptr);
    // Names compare without case: the page's result layer is looked for inside the page.
    DuiLib::CControlUI* results = Group().GetPaintManager().FindSubControlByName(InGroup(L"searchLayout"), L"searchContent");
    ASSERT_NE(results, nullptr);
    results->SetVisible(true);
  }
  // The cast is unchecked: the name must belong to a container, and a name that is not found gives
  // null.
  DuiLib::CContainerUI* Box(const wchar_t* name) { return static_cast<DuiLib::CContainerUI*>(InGroup(name)); }
  static std::vector<SLocalSearchResult> Files(const std::vector<int>& types) {
    std::vector<SLocalSearchResult> files;
    for (size_t i = 0; i < types.size(); ++i) {
      // Names and paths follow the position in the list, so the third type given becomes "file 2"
      // at /home/t/file2. The tests never create these files.
      files.push_back({L"/home/t/file" + std::to_wstring(i), L"file " + std::to_wstring(i), L"chapter", types[i]});
    }
    return files;
  }
  // The sections of the local results, by their title.
  DuiLib::CContainerUI* Section(const std::wstring& key) {
    DuiLib::CContainerUI* folder = Box(L"localSearchFolder");
    for (int i = 0; i < folder->GetCount(); ++i) {
      auto* section = static_cast<DuiLib::CContainerUI*>(folder->GetItemAt(i));
      // Matches the title shown, not a position, so the order of the sections does not matter.
      // Every section in the folder must have a title label, as it is read unchecked.
      if (section->FindSubControl(L"simpleTitle")->GetText() == key.c_str()) return section;
    }
    return nullptr;
  }
};

TEST_F(LocalSearchTest, ResultsAreGroupedAndANewRowStartsWhereTheTypeChangesAfterAnEvenCount) {
  // Words that would be read as a colour tag if they reached the markup label as they are.
  const std::wstring markupWords = L"{c #FF0000}x";
  Group().SetLocalSearchResults({{L"本地视频", Files({50002, 50002, 50002, 50002, 50002})},
                                 {L"导入资源", Files({50003, 50003, 50002})},
                                 {L"本地音频", {}}},
                                markupWords);
  BroadcastEvent(kLocalSearchResultsEvent, 0, 0);
  EXPECT_EQ(Box(L"localSearchFolder")->GetCount(), 2) << "a group without files gets no section";
  struct SCase {
    const wchar_t* key;
    int rows;
    int height;
  };
  // Five files of one type stay in one row. In the second group the type changes from 50003 to
  // 50002 after two files, an even count, so the third opens a second row, and the section grows
  // by 165, from 201 to 366.
  for (const SCase& c : {SCase{L"本地视频", 1, 201}, SCase{L"导入资源", 2, 366}}) {
    DuiLib::CContainerUI* section = Section(c.key);
    ASSERT_NE(section, nullptr) << c.key;
    EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(section->FindSubControl(L"searchSimpleContent"))->GetCount(), c.rows)
        << c.key;
    EXPECT_EQ(section->GetFixedHeight(), c.height) << c.key;
  }
  auto* header = static_cast<DuiLib::CLabelUI*>(InGroup(L"localSearchHeader"));
  EXPECT_TRUE(header->IsVisible());
  EXPECT_TRUE(header->IsShowHtml());
  // The label has markup switched on, so the typed words must appear in their escaped form.
  EXPECT_NE(std::wstring(header->GetText().Str()).find(DuiLib::EscapeMarkup(markupWords)), std::wstring::npos)
      << "the words show as typed, never as markup: " << header->GetText().Str();
  EXPECT_TRUE(InGroup(L"localSearchResults")->IsVisible());
  EXPECT_FALSE(InGroup(L"searchfailwindow")->IsVisible());

  // Show all of a group: its files go to the local result page by type.
  Group().GetPaintManager().SendNotify(Section(L"导入资源")->FindSubControl(L"showAllBtn"), L"click");
  EXPECT_EQ(static_cast<DuiLib::CTabLayoutUI*>(InGroup(L"localSearchTab"))->GetCurSel(), 1);
  EXPECT_FALSE(header->IsVisible());
  // Only the chosen group is counted: its single 50002 is the one video and its two 50003 are the
  // pictures. The five videos of the other section are left out.
  EXPECT_EQ(InGroup(L"simpleVideoCountText")->GetText(), L"1 found");
  EXPECT_EQ(InGroup(L"simplePicCountText")->GetText(), L"2 found");
  EXPECT_EQ(InGroup(L"simpleVolumeCountText")->GetText(), L"0 found");
}

// The cloud's results share the page: none of the teacher's files found takes nothing from them.
TEST_F(LocalSearchTest, NothingFoundHidesTheLocalResultsAndLeavesTheCloudsHotWords) {
  // The hot words come first here, so the empty local result that follows has something it could
  // wrongly take away.
  Group().ShowSearchFailCommands({L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"});
  Group().SetLocalSearchResults({}, L"nothing");
  Group().ShowLocalSearchResults();
  EXPECT_FALSE(InGroup(L"localSearchResults")->IsVisible());
  EXPECT_FALSE(InGroup(L"localSearchHeader")->IsVisible());
  EXPECT_TRUE(InGroup(L"searchfailwindow")->IsVisible());
  EXPECT_TRUE(InGroup(L"searchContentList")->IsVisible()) << "the search page stays";

  // A second search on the same page, this time with one file, must bring back what the empty one
  // hid.
  Group().SetLocalSearchResults({{L"本地视频", Files({50002})}}, L"file");
  Group().ShowLocalSearchResults();
  EXPECT_TRUE(InGroup(L"localSearchResults")->IsVisible());
  EXPECT_FALSE(InGroup(L"searchfailwindow")->IsVisible()) << "files found hide the hot words";
}

// The cloud's hot words answer a search that found nothing; one that found her own files found something.
TEST_F(LocalSearchTest, TheCloudsHotWordsStayAwayFromTheTeachersOwnResults) {
  Group().SetLocalSearchResults({{L"本地图片", Files({50003})}}, L"file");
  Group().ShowLocalSearchResults();
  // The reverse order of the test above: the files are already on show when the hot words arrive.
  Group().ShowSearchFailCommands({L"cell", L"plant"});
  EXPECT_TRUE(InGroup(L"localSearchResults")->IsVisible());
  EXPECT_FALSE(InGroup(L"searchfailwindow")->IsVisible()) << "\"nothing was found\" shows over her own results";
  // The words are not merely hidden; no row is built for them.
  EXPECT_EQ(Box(L"searchcommand")->GetCount(), 0);
}

TEST_F(LocalSearchTest, HotWordsComeInTwoRowsOfWhiteWordsThatSlideIn) {
  Group().SetLocalSearchResults({}, L"nothing");
  Group().ShowLocalSearchResults();
  // The backgrounds a word may have. Which word gets which is left open, so the test asks only for
  // membership.
  const std::set<DWORD> colours = {0xFFE74C3C, 0xFF8E44AD, 0xFFF39C12, 0xFF3498DB, 0xFF1ABC9C, 0xFFB45B3E};
  struct SCase {
    std::vector<std::wstring> words;
    std::vector<int> rows;
  };
  const SCase cases[] = {
      {{L"cell", L"plant", L"animal", L"tissue", L"organ", L"system", L"growth", L"energy"}, {4, 4}},
      {{L"cell", L"plant", L"animal", L"tissue", L"organ"}, {4, 1}},
      {{L"cell"}, {1}},
  };
  for (const SCase& c : cases) {
    // Clears the rows of the case before, so the counts below belong to this case alone.
    Group().HideSearchFailCommands();
    Group().ShowSearchFailCommands(c.words);
    DuiLib::CContainerUI* commands = Box(L"searchcommand");
    ASSERT_EQ(commands->GetCount(), static_cast<int>(c.rows.size())) << c.words.size();
    int widest = 0;
    for (int r = 0; r < commands->GetCount(); ++r) {
      auto* row = static_cast<DuiLib::CContainerUI*>(commands->GetItemAt(r));
      EXPECT_EQ(row->GetName(), r == 0 ? L"item0" : L"item1");
      EXPECT_EQ(ActionManager::CountFor(row), 1u) << "the row slides in";
      ASSERT_EQ(row->GetCount(), c.rows[r]);
      int width = 0;
      for (int w = 0; w < row->GetCount(); ++w) {
        auto* word = static_cast<DuiLib::CLabelUI*>(row->GetItemAt(w));
        // Rows hold up to four words, so the first word of the second row is words[4], "organ" in
        // the five-word case.
        EXPECT_EQ(word->GetText(), c.words[r * 4 + w].c_str());
        EXPECT_EQ(word->GetTextColor(), 0xFFFFFFFFu);
        EXPECT_EQ(colours.count(word->GetBkColor()), 1u);
        EXPECT_GT(word->GetFixedWidth(), 10);
        // A gap of 5 follows each of the first three places, even when no word comes after it: a
        // single word of width 60 makes a row of 65.
        width += word->GetFixedWidth() + (w < 3 ? 5 : 0);
      }
      widest = std::max(widest, width);
    }
    // The block is centred in 430 by its widest row, and shorter rows start at the same left edge.
    // A widest row of 330 gives a padding of 50.
    EXPECT_EQ(commands->GetPadding().left, (430 - widest) / 2);
    EXPECT_TRUE(commands->IsVisible());
  }
  Group().HideSearchFailCommands();
  EXPECT_EQ(Box(L"searchcommand")->GetCount(), 0);
  EXPECT_FALSE(InGroup(L"searchfailwindow")->IsVisible());
}

TEST_F(LocalSearchTest, HotWordsStillSlidingWhenThePanelGoesLeaveNoSlideBehind) {
  Group().SetLocalSearchResults({}, L"nothing");
  Group().ShowLocalSearchResults();
  Group().ShowSearchFailCommands({L"cell", L"plant", L"animal", L"tissue", L"organ"});
  DuiLib::CContainerUI* commands = Box(L"searchcommand");
  ASSERT_EQ(commands->GetCount(), 2);
  // The row addresses are copied out first, because the container that lists them goes with the
  // window.
  const std::vector<DuiLib::CControlUI*> rows = commands->Items();
  ::DestroyWindow(Group().GetHWND());
  // A slide still registered for a row would go on to move a control that no longer exists.
  for (DuiLib::CControlUI* row : rows) EXPECT_EQ(ActionManager::CountFor(row), 0u);
}

}  // namespace
}  // namespace orva::test
