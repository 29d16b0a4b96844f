// The search among the teacher's own files: which of the catalogue's files
// the typed words find, a search of the page listing them above the cloud's
// results, through the explorer and event 1027, and no "nothing found" over them.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "account/client/zv_cloud_user.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/slider_tab_layout.h"
#include "core/text/program_paths.h"
#include "platform/dui/check_box_ui.h"
#include "platform/win/window_placement.h"
#include "resource/card/skin/local_item_ui.h"
#include "resource/listbar/local_catalogue.h"
#include "resource/search/local_file_search.h"
#include "tests/resource/search/search_panel_fixture.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

class LocalFileSearchTest : public SearchPanelTest {
 protected:
  // A file of the teacher's under the test's home, listed under that title and type.
  SLocalResourceEntry File(const std::string& name, const std::wstring& title, int type) {
    const fs::path file = Home() / "mine" / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    return {L"guid", L"Cells", FromFsPath(file), title, type};
  }
  static std::vector<std::wstring> Titles(const LocalSearchResults& results, const std::wstring& category) {
    std::vector<std::wstring> titles;
    if (const auto found = results.find(category); found != results.end()) {
      for (const SLocalSearchResult& result : found->second) titles.push_back(result.name);
    }
    return titles;
  }
};

TEST_F(LocalFileSearchTest, EveryWordMustBeInTheTitleOrTheFileNameAndAGoneFileIsNotOffered) {
  const std::wstring videos = LocalCategoryKey(2);
  const std::wstring pictures = LocalCategoryKey(3);
  LocalFileMap catalogue;
  catalogue[videos] = {File("water-cycle.mp4", L"Rain", 53), File("clouds.mp4", L"Water Cycle for grade 5", 53),
                       File("gone.mp4", L"Water cycle, deleted", 53)};
  catalogue[pictures] = {File("IMG_01.png", L"The water cycle drawn", 54), File("sea.png", L"Sea", 54)};
  fs::remove(ToFsPath(catalogue[videos][2].name));
  const struct {
    const char* what;
    const wchar_t* words;
    std::vector<std::wstring> videos;
    std::vector<std::wstring> pictures;
  } cases[] = {
      {"a title or a file name, letter case aside", L"WATER", {L"Rain", L"Water Cycle for grade 5"},
       {L"The water cycle drawn"}},
      {"all words, in any order", L"cycle  grade", {L"Water Cycle for grade 5"}, {}},
      {"a file name's own word", L"img_01", {}, {L"The water cycle drawn"}},
      {"nothing typed finds nothing", L"   ", {}, {}},
      {"a word nowhere", L"volcano", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LocalSearchResults found = FindLocalFiles(catalogue, c.words);
    EXPECT_EQ(Titles(found, videos), c.videos);
    EXPECT_EQ(Titles(found, pictures), c.pictures);
  }
  const LocalSearchResults found = FindLocalFiles(catalogue, L"grade");
  ASSERT_EQ(found.at(videos).size(), 1u);
  EXPECT_EQ(found.at(videos)[0].path, catalogue[videos][1].name);
  EXPECT_EQ(found.at(videos)[0].chapter, L"Cells");
  EXPECT_EQ(found.at(videos)[0].type, 50002) << "the file's kind, not the list's number";
}

TEST_F(LocalFileSearchTest, ASearchWithWordsListsTheTeachersMatchingFilesAboveTheCloudsResults) {
  CLocalCatalogue catalogue(nullptr);
  catalogue.Load();
  // The catalogue keeps the type as the import writes it (the file-type code less 49949), or none at all in an
  // older list: the card is the file's kind either way.
  ASSERT_TRUE(catalogue.MergeLocalEntriesAt(2, {File("cells.mp4", L"Onion cells", 50002 - 49949), File("sea.mp4", L"Sea", 53)}));
  ASSERT_TRUE(catalogue.MergeLocalEntriesAt(3, {File("onion.png", L"Skin", 0)}));
  Group().SetLocalCatalogue(&catalogue);
  // As wide as the program's panel window makes itself for this page.
  SetWindowPos(Group().GetHWND(), nullptr, 0, 0, 430, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CSearchWindowUI* panel = OpenServedPanel();
  ASSERT_NE(panel, nullptr);
  const auto search = [&](const wchar_t* words) {
    static_cast<CEditClearUI*>(panel->FindSubControl(L"searchEdit"))->SetText(words);
    Group().GetPaintManager().SendNotify(panel->FindSubControl(L"searchBtn"), L"click");
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
  };
  const auto shown = [&](const wchar_t* name) {
    DuiLib::CControlUI* control = panel->FindSubControl(name);
    return control != nullptr && control->IsVisible();
  };

  search(L"onion");
  auto* folder = static_cast<DuiLib::CContainerUI*>(panel->FindSubControl(L"localSearchFolder"));
  ASSERT_EQ(folder->GetCount(), 2) << "two categories found";
  std::vector<std::wstring> paths;
  std::vector<CLocalItemUI*> cards;
  const auto collect = [&](auto&& self, DuiLib::CControlUI* control) -> void {
    if (auto* card = dynamic_cast<CLocalItemUI*>(control)) {
      paths.push_back(card->GetPath());
      cards.push_back(card);
    }
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(control);
    for (int i = 0; container != nullptr && i < container->GetCount(); ++i) self(self, container->GetItemAt(i));
  };
  collect(collect, folder);
  std::ranges::sort(paths);
  std::vector<std::wstring> kept{catalogue.FindLocalCategory(LocalCategoryKey(2))->front().name,
                                 catalogue.FindLocalCategory(LocalCategoryKey(3))->front().name};
  std::ranges::sort(kept);
  EXPECT_EQ(paths, kept) << "a card for each file found";
  Group().GetPaintManager().Paint();
  for (CLocalItemUI* card : cards) {
    // Its name shows whole inside its row, so results of one folder can be told apart.
    const RECT name = card->FindSubControl(L"name")->GetPos();
    const RECT row = card->GetParent()->GetPos();
    EXPECT_GT(name.bottom - name.top, 0) << "the card of " << card->GetPath() << " shows no name";
    EXPECT_LE(name.bottom, row.bottom) << "the name of " << card->GetPath() << " runs out of its row";
  }
  EXPECT_TRUE(shown(L"localSearchResults"));
  EXPECT_TRUE(shown(L"localSearchHeader"));
  EXPECT_TRUE(shown(L"searchContentList")) << "the cloud's results stay beside them";
  // For a reviewer: the page with the teacher's file above the cloud's, where the explorer's slide brought it to rest.
  ASSERT_TRUE(PumpUntil([&] { return !Group().Pages()->IsSliding(); }));
  const fs::path output = ORVA_TEST_OUTPUT_DIR;
  fs::create_directories(output);
  EXPECT_TRUE(Group().GetPaintManager().CaptureToPng(FromFsPath(output / "local_results.png").c_str()));

  search(L"volcano");
  EXPECT_FALSE(shown(L"localSearchResults")) << "the last search's files go with it";
  EXPECT_FALSE(shown(L"localSearchHeader"));
  Group().SetLocalCatalogue(nullptr);
}

// The cloud finding nothing is not nothing found while her own files are listed: neither the tip that nothing was
// found (a search of every source, her drive with the cloud) nor the cloud's hot words (a search of the cloud alone)
// stand over them; a search that found nothing anywhere gets them.
TEST_F(LocalFileSearchTest, NoNothingFoundTipNorHotWordsStandOverTheTeachersOwnFiles) {
  CLocalCatalogue catalogue(nullptr);
  catalogue.Load();
  ASSERT_TRUE(catalogue.MergeLocalEntriesAt(3, {File("onion.png", L"Skin", 0)}));
  Group().SetLocalCatalogue(&catalogue);
  CSearchWindowUI* panel = OpenServedPanel();
  ASSERT_NE(panel, nullptr);
  const auto panelShows = [&](const wchar_t* name) {
    DuiLib::CControlUI* control = panel->FindSubControl(name);
    return control != nullptr && control->IsVisible();
  };
  const auto hotWordsShown = [&] {
    DuiLib::CControlUI* words = Group().GetPaintManager().FindControl(L"searchfailwindow");
    return words != nullptr && words->IsVisible();
  };
  // The words typed ask for their suggestions on the same path, and a search posts its words there: hot words are
  // those fetched without a key.
  const auto hotWordRequests = [&] {
    return std::ranges::count_if(m_server.Requests(), [](const cloudsim::RecordedRequest& request) {
      return request.method == "GET" && request.path.find("searchkeys") != std::string::npos &&
             request.Query("key").empty();
    });
  };
  const auto search = [&](const wchar_t* words) {
    static_cast<CEditClearUI*>(panel->FindSubControl(L"searchEdit"))->SetText(words);
    Group().GetPaintManager().SendNotify(panel->FindSubControl(L"searchBtn"), L"click");
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
  };
  const struct {
    const char* sources;
    bool withHerDrive;
  } cases[] = {{"the cloud alone", false}, {"the cloud and her drive", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sources);
    if (c.withHerDrive) {
      GetCloudUserService()->userId = 42;
      m_user.userId = 42;
      static_cast<DuiLib::CCheckBoxUI*>(panel->FindSubControl(L"boxKobbinResource"))->Selected(true);
    }
    m_server.ClearRequests();
    search(L"onion");
    ASSERT_TRUE(panelShows(L"searchContent")) << "the search came to no end";
    EXPECT_TRUE(Group().ShowsLocalSearchResults());
    EXPECT_FALSE(panelShows(L"NoResultTipLayout")) << "the tip that nothing was found shows over her own files";
    EXPECT_FALSE(hotWordsShown()) << "hot words show over her own files";

    search(L"volcano");
    EXPECT_FALSE(Group().ShowsLocalSearchResults());
    EXPECT_EQ(panelShows(L"NoResultTipLayout"), c.withHerDrive) << "a search of every source tells it found nothing";
    EXPECT_TRUE(PumpUntil(hotWordsShown)) << "nothing found anywhere offers no hot words";
    // Asked for after any the first search asked for, they came after those too.
    EXPECT_EQ(hotWordRequests(), 1) << "hot words were asked for over her own files too";
  }
  Group().SetLocalCatalogue(nullptr);
}

}  // namespace
}  // namespace orva::test
