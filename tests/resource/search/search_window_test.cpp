// The search page as the explorer builds it, against the loopback cloud: what
// a press of the search button does in each state, the count phase and the
// pages spread over the kinds, the option boxes, and the history it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "account/client/zv_cloud_user.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "app/settings/app_settings.h"
#include "cloud/current/current_chapter.h"
#include "cloud/platform_host_settings.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/content_source_request.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "core/events/event_bus.h"
#include "core/text/string_convert.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/pointer_input.h"
#include "resource/card/resource_item_ex_ui.h"
#include "resource/handler/item_handler_maker.h"
#include "resource/search/search_slots.h"
#include "resource/search/search_window_ui.h"
#include "tests/core/ui_pump.h"
#include "tests/resource/explorer/cloud_explorer_fixture.h"
#include "tests/cloud/current/course_source.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/cloudsim/search_module.h"
#include "tests/support/cloudsim/vexa_lessons_module.h"
#include "tests/support/cloudsim/websearch_module.h"

namespace orva::test {
namespace {

// Drives the live search page with keywords and clicks, then checks the requests the loopback
// server recorded, the cards in the list and the layers on show. Serve comes before OpenPanel,
// because opening the page starts its first recommendation at once. WaitIdle then pumps messages
// until the page has no work left, and ClearRequests drops the traffic so far, so that a test
// counts what its own search caused. The derived fixtures add the real card handlers, the web
// search and the content source's lessons to the same steps.
class SearchWindowTest : public CloudExplorerTest {
 protected:
  void SetUp() override {
    setenv("ORVASHOW_NETWORK", "up", 1);
    CloudExplorerTest::SetUp();
    // Every text is 40 pixels wide: the rows wrap the same on every machine.
    CSearchWindowUI::SetTextMeasurer([](const std::wstring&, int) { return 40; });
    InstallSearchSlots();
  }
  // The user id, the text measurer, the slot and the environment variable outlive the fixture, so
  // whatever a test changed in them has to be put back here or the next test inherits it.
  void TearDown() override {
    GetCloudUserService()->userId = 0;
    CSearchWindowUI::SetTextMeasurer(nullptr);
    CloudExplorerTest::TearDown();
    SearchWindowSlot::Install(nullptr);
    unsetenv("ORVASHOW_NETWORK");
  }
  // Forty coursewares and a hundred videos hold the word "searched".
  void Serve(int coursewares = 40, int videos = 100) {
    auto lists = std::make_unique<cloudsim::ResourceListsModule>();
    std::vector<std::string> titles;
    for (int i = 0; i < coursewares; ++i) titles.push_back("searched course " + std::to_string(i));
    lists->AddGenerated("courseware", titles);
    // The list is used again for the videos; without this the courseware titles would be served as
    // videos too.
    titles.clear();
    for (int i = 0; i < videos; ++i) titles.push_back("searched video " + std::to_string(i));
    lists->AddGenerated("video", titles);
    m_server.Add(std::move(lists));
    auto search = std::make_unique<cloudsim::SearchModule>();
    // The pointer is taken before the move hands the module to the server. It is borrowed, and
    // null until Serve has run.
    m_search = search.get();
    m_server.Add(std::move(search));
    PointAtTheCloud();
    PlatformHosts().searchHost = Utf8ToWide(m_server.Address());
  }
  cloudsim::SearchModule* m_search = nullptr;
  CSearchWindowUI& OpenPanel() {
    Group().ShowLayout(EExplorerLayout::kSearch);
    CSearchWindowUI* panel = CSearchWindowUI::Live();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // A timeout here ends this helper, not the calling test, which goes on with its next statement.
  void WaitIdle(CSearchWindowUI& panel) {
    ASSERT_TRUE(PumpUntil([&] { return !panel.IsBusy(); }));
  }
  // Setting the text counts as typing, so the page may also ask for suggested words; tests that
  // count requests have to tell those apart.
  void Search(CSearchWindowUI& panel, const wchar_t* keyword) {
    auto* edit = static_cast<CEditClearUI*>(panel.FindSubControl(L"searchEdit"));
    edit->SetText(keyword);
    Press(panel, L"searchBtn");
  }
  // The notification goes straight to the paint manager without mouse input. It therefore reaches
  // the page while the button is disabled, and it does not change the tick of a check box, which a
  // test has to set itself.
  void Press(CSearchWindowUI& panel, const wchar_t* name) {
    Group().GetPaintManager().SendNotify(panel.FindSubControl(name), L"click");
  }
  // A control that was never built counts as not shown, so a false answer does not prove that it
  // exists.
  bool Shown(CSearchWindowUI& panel, const wchar_t* name) {
    DuiLib::CControlUI* control = panel.FindSubControl(name);
    return control && control->IsVisible();
  }
  // The "(offset,count)" windows of the page requests of a query path, in order.
  std::vector<std::string> Windows(const std::string& path) {
    std::vector<std::string> windows;
    for (const auto& request : m_server.RequestsTo(path)) {
      const std::string limit = request.Query("limit");
      // "(0,1)" is the window of the count phase, which needs the total and not the items. A page
      // of one single item would look the same, so serve at least two of a kind whose windows are
      // checked.
      if (limit != "(0,1)") windows.push_back(limit);
    }
    return windows;
  }
  // Whether the control or one inside it shows the text.
  static bool ShowsText(DuiLib::CControlUI* control, const std::wstring& text) {
    // The text has to match whole. A control that is no container gives a null pointer, which ends
    // the loop below before its first pass.
    if (control->GetText().Str() == text) return true;
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(control);
    for (int i = 0; container && i < container->GetCount(); ++i) {
      if (ShowsText(container->GetItemAt(i), text)) return true;
    }
    return false;
  }
  int Cards(CSearchWindowUI& panel) {
    auto* list = static_cast<CTileWithButtonLayoutUI*>(panel.FindSubControl(L"searchContentList"));
    // The "more" button's container is an item of the list as well, so it is taken off while it is
    // there.
    return list->GetCount() - (list->MoreContainer() ? 1 : 0);
  }
  static constexpr const char* kCoursewares = "/v0.6/coursewares/actions/query";
  // The videos are asked for under this path.
  static constexpr const char* kAssets = "/v0.6/assets/actions/query";
};

TEST_F(SearchWindowTest, APageOfSixtySixIsSpreadOverTheKindsInCodeOrder) {
  Serve();
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  m_server.ClearRequests();
  Search(panel, L"searched");
  WaitIdle(panel);
  // 40 coursewares and 100 videos.
  EXPECT_EQ(panel.ResultTotal(), 140);
  EXPECT_EQ(Windows(kCoursewares), std::vector<std::string>{"(0,40)"});
  // The coursewares come first and take 40 of the 66 places, which leaves 26 for the videos.
  EXPECT_EQ(Windows(kAssets), std::vector<std::string>{"(0,26)"});
  EXPECT_EQ(Cards(panel), 66);
  EXPECT_TRUE(Shown(panel, L"SearchResultTip"));
  auto* list = static_cast<CTileWithButtonLayoutUI*>(panel.FindSubControl(L"searchContentList"));
  EXPECT_TRUE(ShowsText(list->GetItemAt(0), DuiLib::CLanguage::GetText(130020).Str())) << "a platform card says so";
  ASSERT_NE(list->MoreContainer(), nullptr);

  m_server.ClearRequests();
  list->OnMoreClick(nullptr);
  WaitIdle(panel);
  // The coursewares are used up, so the whole second page of 66 comes from the videos, starting
  // after the 26 already shown.
  EXPECT_EQ(Windows(kAssets), std::vector<std::string>{"(26,66)"});
  m_server.ClearRequests();
  list->OnMoreClick(nullptr);
  WaitIdle(panel);
  // 26 + 66 = 92 videos are loaded, and the last page asks for the 8 that remain instead of a full
  // 66.
  EXPECT_EQ(Windows(kAssets), std::vector<std::string>{"(92,8)"});
  EXPECT_EQ(panel.ResultOffset(), 140);
  EXPECT_EQ(Cards(panel), 140);
  EXPECT_EQ(list->MoreContainer(), nullptr) << "everything is loaded";
}

TEST_F(SearchWindowTest, AFailedCountSparesTheOtherKinds) {
  Serve();
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  m_server.ClearRequests();
  // The failure is scripted for the count window alone. A page request for coursewares would still
  // be answered, so the empty list below shows that none was sent.
  m_server.ScriptWhen("GET", kCoursewares, [](const cloudsim::RecordedRequest& request) {
    return request.Query("limit") == "(0,1)";
  }, cloudsim::Reply::Json(R"({"code":"SERVER_ERROR"})", 500));
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_EQ(panel.ResultTotal(), 100) << "the videos still count";
  EXPECT_TRUE(Windows(kCoursewares).empty()) << "a kind without a count asks for no page";
  // With no coursewares in the count, the videos get all 66 places and start at 0.
  EXPECT_EQ(Windows(kAssets), std::vector<std::string>{"(0,66)"});
  EXPECT_EQ(Cards(panel), 66);
}

TEST_F(SearchWindowTest, TheFirstOpeningRecommendsEightCoursewaresOfTheChapter) {
  // Twelve are on offer, so the eight cards come from the page's own limit and not from a short
  // supply.
  Serve(12, 0);
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  // The requests are not cleared before this check, since the opening itself is under test.
  EXPECT_EQ(Windows(kCoursewares), std::vector<std::string>{"(0,8)"});
  EXPECT_EQ(Cards(panel), 8);
  EXPECT_TRUE(Shown(panel, L"labelResourceRecom"));
  EXPECT_FALSE(Shown(panel, L"SearchResultTip"));
}

// The recommendation puts the search button out of use while it loads; a keyword searched before it ended (Enter in
// the edit) takes its place, and its end gives the button back, or a click could search no more.
TEST_F(SearchWindowTest, AKeywordSearchedDuringTheRecommendationLeavesTheSearchButtonInUse) {
  Serve(12, 0);
  CSearchWindowUI& panel = OpenPanel();
  // No messages have been pumped since the opening, so the recommendation is still on its way.
  ASSERT_TRUE(panel.IsBusy());
  EXPECT_FALSE(panel.FindSubControl(L"searchBtn")->IsEnabled());
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_TRUE(Shown(panel, L"SearchResultTip"));
  EXPECT_FALSE(Shown(panel, L"searchLoading"));
  EXPECT_TRUE(panel.FindSubControl(L"searchBtn")->IsEnabled());
  // All twelve matches and nothing else: the eight recommended cards neither replaced them nor
  // were added to them.
  EXPECT_EQ(Cards(panel), 12);
}

// One state of the panel before the press. noSource clears the platform's source box, noKind
// clears the result types through the all box, and a null shown means that no layer is checked for
// that row.
struct SPressCase {
  const char* what;
  const wchar_t* keyword;
  bool offline;
  bool noSource;
  bool noKind;
  const wchar_t* shown;  // the layer or tip the press leaves shown
  bool searched;         // a count request went out
};

TEST_F(SearchWindowTest, ThePressOfTheSearchButtonFollowsTheStateOfThePanel) {
  // Each row departs from the last, ordinary one in a single point. The empty keyword still sends
  // a request, because it brings back the recommendation in place of a search.
  const SPressCase kCases[] = {
      {"no source", L"searched", false, true, false, L"labelWithoutResourceTip", false},
      {"offline", L"searched", true, false, false, L"netlessLayout", false},
      {"empty keyword", L"", false, false, false, L"labelResourceRecom", true},
      {"no kind", L"searched", false, false, true, nullptr, false},
      {"keyword", L"searched", false, false, false, L"SearchResultTip", true},
  };
  Serve();
  // One panel serves all the rows, so each pass has to set both boxes and the network anew and
  // undo what the row before it left.
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  for (const SPressCase& press : kCases) {
    if (press.noSource) Group().GetPaintManager().SendNotify(panel.FindSubControl(L"boxEducationResource"), L"click");
    auto* box = static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxEducationResource"));
    box->Selected(!press.noSource);
    auto* all = static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxall"));
    // True when the all box is not in the state the row wants: ticked though no kind is wanted, or
    // clear though the kinds are. Otherwise a click would turn the group the wrong way.
    if (press.noKind == all->IsSelected()) {
      // The click is announced while the box still has its old tick, and the tick follows, in the
      // same order as the click helper of the next test.
      Group().GetPaintManager().SendNotify(all, L"click");
      all->Selected(!press.noKind);
    }
    setenv("ORVASHOW_NETWORK", press.offline ? "down" : "up", 1);
    m_server.ClearRequests();
    Search(panel, press.keyword);
    WaitIdle(panel);
    // Back online before the checks, so that the next row does not start without a network.
    setenv("ORVASHOW_NETWORK", "up", 1);
    EXPECT_EQ(!m_server.RequestsTo(kCoursewares).empty(), press.searched) << press.what;
    if (press.shown) {
      EXPECT_TRUE(Shown(panel, press.shown)) << press.what;
    }
  }
}

// Follows the type mask while the all box and a member of its group are clicked in turn.
TEST_F(SearchWindowTest, TheAllBoxSelectsAndClearsItsGroupAndFollowsIt) {
  Serve();
  CSearchWindowUI& panel = OpenPanel();
  auto box = [&](const wchar_t* name) { return static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(name)); };
  // A press is two steps here: the notification, then the turned tick.
  auto click = [&](const wchar_t* name) {
    Group().GetPaintManager().SendNotify(box(name), L"click");
    box(name)->Selected(!box(name)->IsSelected());
  };
  // 0x29E1 without the bit 0x2000 leaves 0x09E1.
  const uint32_t allShown = 0x29E1 & ~0x2000u;
  EXPECT_EQ(panel.TypeMask(), allShown) << "the VR kind is not offered outside Vexa mode";
  click(L"boxall");
  EXPECT_EQ(panel.TypeMask(), 0u);
  EXPECT_FALSE(box(L"boxcourse")->IsSelected());
  click(L"boxall");
  EXPECT_EQ(panel.TypeMask(), 0x29E1u) << "the all box selects every box of its group, the hidden one too";
  // One cleared member is enough to clear the all box, and ticking that member again completes the
  // group and brings the all box back.
  click(L"boxcourse");
  EXPECT_FALSE(box(L"boxall")->IsSelected());
  click(L"boxcourse");
  EXPECT_TRUE(box(L"boxall")->IsSelected());
  EXPECT_FALSE(box(L"boxKobbinResource")->IsSelected()) << "nobody is logged in";
  EXPECT_FALSE(box(L"boxAllResource")->IsSelected());
}

TEST_F(SearchWindowTest, OptionRowsWrapAtTheirLimitAndTheAreaIsAsHighAsItsRows) {
  Serve();
  // In English a type box takes its text and 23 pixels: three of 80 fill a 367-pixel row.
  CSearchWindowUI::SetTextMeasurer([](const std::wstring&, int) { return 80; });
  // The measurer is exchanged before the page is opened, because the rows are wrapped by the
  // widths measured while it is built.
  CSearchWindowUI& panel = OpenPanel();
  auto* types = static_cast<DuiLib::CContainerUI*>(panel.FindSubControl(L"searchLCSelectOptions"));
  ASSERT_EQ(types->GetCount(), 3);
  // Three rows of 26 pixels.
  EXPECT_EQ(types->GetFixedHeight(), 78);
  // The second row is indented by 47 pixels.
  EXPECT_EQ(types->GetItemAt(1)->GetPadding().left, 47);
  auto* sources = static_cast<DuiLib::CContainerUI*>(panel.FindSubControl(L"searchFromWhichSource"));
  EXPECT_EQ(panel.FindSubControl(L"SearchLocal")->GetFixedHeight(), types->GetFixedHeight() + sources->GetFixedHeight());
  EXPECT_EQ(panel.FindSubControl(L"boxcourse")->GetFixedWidth(), 102);
  // 80 for the text and 14 for the space left of it; a type box gets 22 beside its text.
  EXPECT_EQ(panel.FindSubControl(L"boxEducationResource")->GetFixedWidth(), 94) << "its text right of its tick";
}

// Each option box is as wide as its text beside its tick: none is drawn shortened, in Chinese nor in English.
void ExpectEveryOptionBoxWhole(CSearchWindowUI& panel) {
  for (const wchar_t* name : {L"boxall", L"boxcourse", L"boxmultimedia", L"boxquestion", L"boxcoursewareobjests",
                              L"box3dresource", L"boxppttemplate", L"boxAllResource", L"boxEducationResource",
                              L"boxKobbinResource"}) {
    auto* box = dynamic_cast<DuiLib::CLabelUI*>(panel.FindSubControl(name));
    ASSERT_NE(box, nullptr) << name;
    // A hidden box is passed over, since nothing of it is drawn.
    if (!box->IsVisible()) continue;
    EXPECT_FALSE(box->IsTextShortened()) << "\"" << box->GetText().Str() << "\" is shortened in "
                                         << box->GetFixedWidth() << " px";
  }
}

TEST_F(SearchWindowTest, EveryOptionBoxShowsItsTextWholeInEnglish) {
  Serve();
  // This undoes the fixed 40 pixels of SetUp, which would say nothing about the real texts.
  CSearchWindowUI::SetTextMeasurer(nullptr);  // the texts' own widths
  CSearchWindowUI& panel = OpenPanel();
  ASSERT_TRUE(PumpUntil([&] { return !Group().Pages()->IsSliding(); }));
  Group().GetPaintManager().Paint();
  ExpectEveryOptionBoxWhole(panel);
}

TEST_F(SearchWindowTest, EveryOptionBoxShowsItsTextWholeInChinese) {
  Serve();
  CSearchWindowUI::SetTextMeasurer(nullptr);
  // Loaded before the page is opened, because the boxes are measured with the texts of the
  // language in use at that time.
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"zh_CN"));
  CSearchWindowUI& panel = OpenPanel();
  ASSERT_TRUE(PumpUntil([&] { return !Group().Pages()->IsSliding(); }));
  Group().GetPaintManager().Paint();
  ExpectEveryOptionBoxWhole(panel);
  // The language is shared by the whole test program, so English is put back for the tests that
  // follow.
  DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
}

// The line over the results says whole what was searched where, in the language the panel was made in.
class SearchResultLineTest : public SearchWindowTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(SearchResultLineTest, SaysWholeWhatWasSearchedWhere) {
  Serve();
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", GetParam()));
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  Search(panel, L"searched");
  // The line names the keyword, the count and the platform, so it can be judged once the search
  // has ended.
  WaitIdle(panel);
  ASSERT_TRUE(PumpUntil([&] { return !Group().Pages()->IsSliding(); }));
  ASSERT_TRUE(Shown(panel, L"SearchResultTip"));
  // Painted after the slide, so the labels are judged at the width they come to rest in.
  Group().GetPaintManager().Paint();
  for (const wchar_t* name : {L"labelSearchText", L"labelSearchCount", L"labelSearchPlatForm"}) {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(panel.FindSubControl(name));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_FALSE(label->IsTextShortened()) << "\"" << label->GetText().Str() << "\" is shortened";
  }
  DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
}

INSTANTIATE_TEST_SUITE_P(Languages, SearchResultLineTest, ::testing::Values(L"en_US", L"zh_CN"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                           // Whatever is not en_US is called Chinese. A third language needs a
                           // name of its own here, as GoogleTest refuses two instances with the
                           // same name.
                           return std::wstring(info.param) == L"en_US" ? "English" : "Chinese";
                         });

TEST_F(SearchWindowTest, InTibetanTheSourceBoxesMoveTheirTextDown) {
  Serve();
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "search-languages";
  std::filesystem::create_directories(folder);
  // The English texts under the Tibetan name: the shift has to follow from the language's name,
  // not from its texts. Overwriting lets the test run again over the copy an earlier run left.
  std::filesystem::copy_file(ORVA_RESOURCES_DIR "language/en_US.lang", folder / "bo_CN.lang",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(DuiLib::CLanguage::Load(Utf8ToWide(folder.string() + "/").c_str(), L"bo_CN"));
  CSearchWindowUI& panel = OpenPanel();
  const RECT source = static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxEducationResource"))->GetTextPadding();
  const RECT type = static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxcourse"))->GetTextPadding();
  // Both paddings have been copied out by now, so English can be restored before the checks.
  DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  EXPECT_EQ(source.left, 14);
  EXPECT_EQ(source.top, 2);
  EXPECT_EQ(type.top, 0) << "the result types keep theirs";
}

TEST_F(SearchWindowTest, ACloudDriveSearchWaitsForTheLoginAndRunsAfterIt) {
  Serve();
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  auto* drive = static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxKobbinResource"));
  // The drive is ticked while the user id is still 0, which makes the search below wait.
  drive->Selected(true);
  m_server.ClearRequests();
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_TRUE(Shown(panel, L"loginTipLayout"));
  EXPECT_TRUE(panel.History().Entries().empty()) << "the keyword is not recorded";
  // Both the program's user service and the fixture's user get the id before the login is
  // announced, so the search that resumes finds the same user in either.
  GetCloudUserService()->userId = 42;
  m_user.userId = 42;
  // Nothing is pressed after this: event 1028 alone makes the page run the search it had put off.
  CEventBus::GetInstance()->Dispatch(1028, 0, 0, 0);
  WaitIdle(panel);
  bool driveAsked = false;
  for (const auto& request : m_server.RequestsTo(kCoursewares)) {
    // The drive's request is known by the user in its coverage. The platform's request goes to the
    // same path, so a request alone would prove nothing.
    driveAsked = driveAsked || request.Query("coverage").find("User/42") != std::string::npos;
  }
  EXPECT_TRUE(driveAsked);
  // Asserted, not expected, because front() on an empty list would be undefined.
  ASSERT_FALSE(panel.History().Entries().empty());
  EXPECT_EQ(panel.History().Entries().front().keyword, L"searched");
}

TEST_F(SearchWindowTest, NoResultShowsTheTipAndAsksOnceForHotWords) {
  Serve(0, 0);
  // Known with a count of 7, which puts this keyword first among the hot words checked below.
  m_search->Know("显微镜", 7);
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  m_server.ClearRequests();
  auto* drive = static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxKobbinResource"));
  GetCloudUserService()->userId = 42;
  m_user.userId = 42;
  // Platform and drive are both searched and both find nothing; the hot words must still be asked
  // for once, not once per source.
  drive->Selected(true);
  Search(panel, L"nothing like it");
  WaitIdle(panel);
  EXPECT_TRUE(Shown(panel, L"NoResultTipLayout"));
  EXPECT_EQ(panel.FindSubControl(L"NoResultTip")->GetText().Str(),
            DuiLib::CLanguage::Format(9671, {std::wstring(L"nothing like it")}).Str());
  auto hotWordRequests = [&] {
    int asked = 0;
    for (const auto& request : m_server.RequestsTo("/v0.1/c/searchkeys")) {
      // The keyword typed asks for its suggestions on the same path: hot words are the ones without a key.
      asked += request.method == "GET" && request.Query("key").empty() && request.Query("$limit") == "10" &&
               request.Query("os_type") == "4";
    }
    return asked;
  };
  // The hot words are requested after the search has gone idle, so the test pumps until the first
  // request is there and then checks that it stayed the only one.
  ASSERT_TRUE(PumpUntil([&] { return hotWordRequests() > 0; }));
  EXPECT_EQ(hotWordRequests(), 1);
  // The service knows six keywords and perhaps the one just reported, the most searched first; the
  // eight commands are filled up with blanks.
  auto* commands = static_cast<DuiLib::CContainerUI*>(InGroup(L"searchcommand"));
  ASSERT_TRUE(PumpUntil([&] { return commands->GetCount() == 2; }));
  std::vector<std::wstring> shown;
  for (int r = 0; r < 2; ++r) {
    auto* row = static_cast<DuiLib::CContainerUI*>(commands->GetItemAt(r));
    // Two rows of four make the eight commands, and both rows are full even when fewer words are
    // known.
    ASSERT_EQ(row->GetCount(), 4);
    for (int w = 0; w < 4; ++w) shown.push_back(row->GetItemAt(w)->GetText().Str());
  }
  EXPECT_EQ(shown.front(), L"显微镜");
  // The first blank marks the end of the words. With no blank at all the distance would be 8 and
  // fail the upper bound.
  const auto blanks = std::find(shown.begin(), shown.end(), std::wstring());
  EXPECT_GE(blanks - shown.begin(), 6);
  EXPECT_LE(blanks - shown.begin(), 7);
  EXPECT_EQ(std::count(blanks, shown.end(), std::wstring()), shown.end() - blanks) << "blanks only at the end";
  // They stand on the search page, under its tip, where the teacher looks.
  EXPECT_EQ(commands, panel.FindSubControl(L"searchcommand"));
  // Each parent is checked too, since a visible control inside a hidden layer would still not be
  // seen.
  for (DuiLib::CControlUI* c = commands; c; c = c->GetParent()) {
    EXPECT_TRUE(c->IsVisible()) << WideToUtf8(c->GetName().Str()) << " hides the hot words";
  }
}

TEST_F(SearchWindowTest, TheHistoryLayerListsTheSearchesAndIsClearedByItsButton) {
  Serve();
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  Search(panel, L"searched");
  WaitIdle(panel);
  Search(panel, L"细胞");
  WaitIdle(panel);
  panel.ShowSearchHistory();
  auto* list = static_cast<DuiLib::CContainerUI*>(panel.FindSubControl(L"searchList"));
  ASSERT_EQ(list->GetCount(), 2);
  // The later of the two searches stands first.
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(list->GetItemAt(0))->FindSubControl(L"keyword")->GetText().Str(), L"细胞");
  Press(panel, L"clearHistory");
  EXPECT_EQ(list->GetCount(), 0);
  // Clearing empties the list but leaves the layer open.
  EXPECT_TRUE(Shown(panel, L"searchhistory"));
}

TEST_F(SearchWindowTest, AHistoryRowLightsUnderThePointerAndItsClickPutsItsKeywordInTheEdit) {
  Serve();
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  Search(panel, L"细胞");
  WaitIdle(panel);
  // With the results hidden, a refresh brings the history layer.
  panel.FindSubControl(L"searchContent")->SetVisible(false);
  panel.Refresh();
  auto* edit = static_cast<CEditClearUI*>(panel.FindSubControl(L"searchEdit"));
  // Emptied, so the keyword found in the edit later can only have come from the click on the row.
  edit->SetText(L"");
  ASSERT_TRUE(PumpUntil([&] { return !Group().Pages()->IsSliding(); }));
  RECT client{};
  ::GetClientRect(Group().GetHWND(), &client);
  // Lays the page out at the window's real size; the pointer messages below are aimed by the
  // positions this gives.
  Group().GetPaintManager().GetRoot()->SetPos(client);
  auto* list = static_cast<DuiLib::CContainerUI*>(panel.FindSubControl(L"searchList"));
  ASSERT_EQ(list->GetCount(), 1);
  auto* row = static_cast<DuiLib::CContainerUI*>(list->GetItemAt(0));
  DuiLib::CControlUI* plate = row->FindSubControl(L"searchListItemLayout");
  auto* keyword = static_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"keyword"));
  auto* date = static_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"date"));
  ASSERT_TRUE(plate && keyword && date);
  // The middle of a control in client coordinates, x in the low word and y in the high word, as
  // mouse messages carry them.
  auto pointAt = [](DuiLib::CControlUI* control) {
    const RECT at = control->GetPos();
    return MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  };
  // The plate's picture and both text colours have to change together, so one call checks all
  // three.
  auto expectLook = [&](const wchar_t* image, DWORD text, const char* when) {
    EXPECT_EQ(plate->GetBkImage().Str(), std::wstring(L"file='AboutMenu\\") + image + L"' corner='10,10,10,10'") << when;
    EXPECT_EQ(keyword->GetTextColor(), text) << when;
    EXPECT_EQ(date->GetTextColor(), text) << when;
  };
  expectLook(L"bk_lucency.png", 0xFF5F5F5F, "at rest");
  const LPARAM over = pointAt(keyword);
  ::SendMessage(Group().GetHWND(), WM_MOUSEMOVE, 0, over);
  expectLook(L"bk_item_hot.png", 0xFFFFFFFF, "under the pointer");
  ::SendMessage(Group().GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, over);
  ::SendMessage(Group().GetHWND(), WM_LBUTTONUP, 0, over);
  EXPECT_EQ(edit->GetText().Str(), std::wstring(L"细胞"));
  EXPECT_EQ(edit->GetTextColor(), 0xFF4F4F4Fu);
  // The click must not end the highlight, because the pointer has not moved.
  expectLook(L"bk_item_hot.png", 0xFFFFFFFF, "clicked, still under the pointer");
  ::SendMessage(Group().GetHWND(), WM_MOUSEMOVE, 0, pointAt(panel.FindSubControl(L"searchBtn")));
  expectLook(L"bk_lucency.png", 0xFF5F5F5F, "the pointer gone");
}

TEST_F(SearchWindowTest, OfflineThePanelOpensOnTheOfflineLayerAndItsRetryWaitsForTheNetwork) {
  Serve();
  // SetUp reported the network up; it has to go down before the page is built for the page to open
  // offline.
  setenv("ORVASHOW_NETWORK", "down", 1);
  CSearchWindowUI& panel = OpenPanel();
  EXPECT_TRUE(Shown(panel, L"netlessLayout"));
  EXPECT_FALSE(Shown(panel, L"searchhistory"));
  WaitIdle(panel);
  m_server.ClearRequests();
  Press(panel, L"net_search_refresh");
  // Looks at all paths: a retry without a network sends nothing whatever.
  EXPECT_TRUE(m_server.Requests().empty());
  setenv("ORVASHOW_NETWORK", "up", 1);
  Press(panel, L"net_search_refresh");
  WaitIdle(panel);
  EXPECT_FALSE(Shown(panel, L"netlessLayout"));
  // The second retry both puts the offline layer away and loads the page's content.
  EXPECT_FALSE(m_server.RequestsTo(kCoursewares).empty());
}

// A found courseware's card with the program's own handlers: the teacher's
// press on its picture, as the window's input delivers it, lists the
// courseware's three pages in the item explorer beside the panel, also after
// the card was dragged away and dropped nowhere.
class SearchResultClickTest : public SearchWindowTest {
 protected:
  void SetUp() override {
    SearchWindowTest::SetUp();
    // Installed before a test opens the page, so the cards made later find the program's own
    // handlers.
    ItemHandlerFactorySlot::Install(&m_makers);
  }
  // The first found card, laid out in the shown panel once the page has slid in.
  CResourceItemExUI* FirstCard(CSearchWindowUI& panel) {
    Group().ShowWindow(true, true);
    EXPECT_TRUE(PumpUntil([&] { return !Group().Pages()->IsSliding(); }));
    RECT client{};
    ::GetClientRect(Group().GetHWND(), &client);
    // Positions are set by hand here, since the card's place is needed before any press can be
    // aimed at it.
    Group().GetPaintManager().GetRoot()->SetPos(client);
    auto* list = static_cast<DuiLib::CContainerUI*>(panel.FindSubControl(L"searchContentList"));
    // Marks the window for a new layout, which the paint then carries out, so the card and its
    // picture have their places.
    Group().GetPaintManager().NeedUpdate();
    Group().GetPaintManager().Paint();
    // Null when the list is empty or its first item is no card; the caller asserts on it.
    return list->GetCount() > 0 ? dynamic_cast<CResourceItemExUI*>(list->GetItemAt(0)) : nullptr;
  }
  // The pointer is moved onto the control before the button goes down and up, the order in which a
  // real press arrives.
  void PressAt(DuiLib::CControlUI* control) {
    const RECT at = control->GetPos();
    const LPARAM point = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    ::SendMessage(Group().GetHWND(), WM_MOUSEMOVE, 0, point);
    ::SendMessage(Group().GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessage(Group().GetHWND(), WM_LBUTTONUP, 0, point);
  }
  // The slot is given this object's address, so it has to live in the fixture and not in SetUp.
  CItemHandlerMaker m_makers;
};

TEST_F(SearchResultClickTest, APressOnAFoundCoursewaresPictureListsItsThreePages) {
  Serve(1, 0);
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  Search(panel, L"searched");
  WaitIdle(panel);
  CResourceItemExUI* card = FirstCard(panel);
  ASSERT_NE(card, nullptr) << "the courseware is found";
  DuiLib::CControlUI* picture = FindCardControl(card, L"image");
  // The same card takes both passes: a plain press, then a press after a drag, which must not have
  // left the card in a state that swallows it.
  for (bool draggedFirst : {false, true}) {
    SCOPED_TRACE(draggedFirst ? "after a drag" : "first press");
    Items().ShowWindow(false, true);
    // Hidden and emptied, or the pages listed by the first pass would satisfy the check of the
    // second.
    Items().ClearCards();
    if (draggedFirst) {
      const RECT at = picture->GetPos();
      const LPARAM from = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
      // Left of the window. A coordinate has 16 bits in the message, so -200 travels as 0xFF38 and
      // is read back as a signed number.
      const LPARAM away = MAKELPARAM(static_cast<WORD>(-200), (at.top + at.bottom) / 2);
      ::SendMessage(Group().GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, from);
      ::SendMessage(Group().GetHWND(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.left + 40, at.top + 40));
      ::SendMessage(Group().GetHWND(), WM_MOUSEMOVE, MK_LBUTTON, away);
      ::SendMessage(Group().GetHWND(), WM_LBUTTONUP, 0, away);
      ASSERT_FALSE(Items().IsShown()) << "a drag lists no pages";
    }
    PressAt(picture);
    // The pages arrive over the network after the press, so the check pumps until all three are
    // listed.
    EXPECT_TRUE(PumpUntil([&] { return Items().IsShown() && Items().Content()->GetItemCount() == 3; }))
        << "the item explorer lists " << Items().Content()->GetItemCount() << " pages";
  }
}

// The web search in place of the platform's: the page is opened as usual, then turned to the other
// source, with its first two web hosts pointing at the loopback server.
class WebSearchPanelTest : public SearchWindowTest {
 protected:
  CSearchWindowUI& OpenWebPanel(int presentations, int pictures) {
    auto web = std::make_unique<cloudsim::WebSearchModule>();
    web->SetPresentations(presentations);
    web->SetPictures(pictures);
    m_server.Add(std::move(web));
    Serve();
    CSearchWindowUI& panel = OpenPanel();
    // The opening's recommendation still belongs to the platform. It has to end before the source
    // changes, or its requests would mix with those of the web search.
    WaitIdle(panel);
    const std::wstring host = Utf8ToWide(m_server.Address());
    panel.SetWebHosts({host, host, L"library.orvashow.example", L""});
    // Stands for the choice in the source list. From here on the page shows the web options and
    // hides the local ones.
    panel.OnSourceChosen(L"tipListBaidu");
    m_server.ClearRequests();
    return panel;
  }
  // The values are kept as text and in the order asked, so "00" is compared as it was sent.
  std::vector<std::string> Asked(const std::string& path, const char* parameter) {
    std::vector<std::string> values;
    for (const auto& request : m_server.RequestsTo(path)) values.push_back(request.Query(parameter));
    return values;
  }
};

TEST_F(WebSearchPanelTest, FortyPresentationsLeaveTwentySixPlacesForPicturesOnThePage) {
  CSearchWindowUI& panel = OpenWebPanel(40, 100);
  EXPECT_EQ(panel.Platform(), 2);
  EXPECT_TRUE(Shown(panel, L"searchBaiduSelectOptions"));
  EXPECT_FALSE(Shown(panel, L"SearchLocal"));
  Search(panel, L"数学");
  WaitIdle(panel);
  // One request brings all 40 presentations; the next test shows that the second one would start
  // at 50.
  EXPECT_EQ(Asked("/s", "pn"), std::vector<std::string>{"00"});
  EXPECT_EQ(Asked("/search/acjson", "pn"), std::vector<std::string>{"00"});
  EXPECT_EQ(Cards(panel), 66);
  EXPECT_EQ(panel.History().Entries().front().keyword, L"数学");
  auto* list = static_cast<CTileWithButtonLayoutUI*>(panel.FindSubControl(L"searchContentList"));
  ASSERT_NE(list->MoreContainer(), nullptr) << "pictures are not done";
  m_server.ClearRequests();
  list->OnMoreClick(nullptr);
  WaitIdle(panel);
  EXPECT_TRUE(m_server.RequestsTo("/s").empty()) << "the presentations are done";
  // 26 pictures were used on the first page. A request steps on by 60, so the 66 places of this
  // page need a second one at 26 + 60 = 86.
  EXPECT_EQ(Asked("/search/acjson", "pn"), (std::vector<std::string>{"26", "86"}));
  EXPECT_EQ(Cards(panel), 132) << "40 presentations, 26 pictures, then 66 more";
}

TEST_F(WebSearchPanelTest, APageFullOfPresentationsAsksForNoPicture) {
  CSearchWindowUI& panel = OpenWebPanel(100, 100);
  Search(panel, L"课件");
  WaitIdle(panel);
  // 66 places take the first 50 presentations and 16 of the next request.
  EXPECT_EQ(Asked("/s", "pn"), (std::vector<std::string>{"00", "50"}));
  EXPECT_TRUE(m_server.RequestsTo("/search/acjson").empty());
  EXPECT_EQ(Cards(panel), 66);
}

TEST_F(WebSearchPanelTest, ASecondSearchDuringTheFirstShowsOnlyItsOwnCards) {
  CSearchWindowUI& panel = OpenWebPanel(30, 0);
  Search(panel, L"first");
  // Started without waiting, so the first search is still under way.
  Search(panel, L"second");
  // Idle also waits for the first search's worker, cancelled before or after it asked: it posts nothing.
  WaitIdle(panel);
  // Both keywords find the same 30 presentations, so cards left over from the first search would
  // show as a count above 30.
  EXPECT_EQ(Cards(panel), 30);
}

TEST_F(WebSearchPanelTest, APanelDestroyedDuringAWebSearchJoinsItsWorker) {
  CSearchWindowUI& panel = OpenWebPanel(30, 30);
  // No wait follows, so the worker may still be busy when the panel goes.
  Search(panel, L"gone");
  auto* host = static_cast<DuiLib::CContainerUI*>(panel.GetParent());
  // Removing the panel destroys it. The reference must not be used after this line, which is why
  // the next check asks Live().
  ASSERT_TRUE(host->Remove(&panel));
  EXPECT_EQ(CSearchWindowUI::Live(), nullptr) << "the panel went, its worker joined";
}

// The content source's catalogue as the current category: its interior-design
// lessons join the search, asked of its own host, in place of the platform's VR kind.
class VexaSearchPanelTest : public SearchWindowTest {
 protected:
  // Sets the host the lessons are asked from and adopts a tree with the one chapter c1, which
  // UseContentSource needs to have something to choose.
  void SetUp() override {
    SearchWindowTest::SetUp();
    GetAppSettings()->WriteString(setting::kContentSourceHost, Utf8ToWide(m_server.Address()));
    auto chapters = std::make_unique<CChapterTree>();
    ASSERT_EQ(chapters->ParseChapters(R"({"total":1,"items":[{"title":"C1","identifier":"c1","parent":"M"}]})"), 1);
    AdoptChapterTree(std::move(chapters));
  }
  // The course record is turned back to the platform first, while the server and the settings of
  // the fixture are still there.
  void TearDown() override {
    UseContentSource(false);
    SearchWindowTest::TearDown();
  }
  // The course record names the source; choosing a chapter announces it as event 1001.
  static void UseContentSource(bool vexa) {
    // The record is written before the chapter is chosen: the event that follows makes its
    // listeners read the source, and they have to find the new one.
    WriteCourseRecord(vexa);
    ASSERT_TRUE(SetCurrentChapter(L"c1", L"C1", 0));
    ASSERT_EQ(IsVexaSource(), vexa);
  }
  // The first byHouseType lessons get the one controller and the rest the other: with 5 and 3,
  // lessons 0 to 4 are house types and 5 to 7 materials. Their titles hold the word the tests
  // search for.
  void ServeLessons(int byHouseType, int byMaterial) {
    auto& lessons = m_server.AddModule<cloudsim::VexaLessonsModule>();
    for (int i = 0; i < byHouseType + byMaterial; ++i) {
      cloudsim::VexaLesson lesson;
      lesson.title = "searched lesson " + std::to_string(i);
      lesson.link = "https://lessons.example/" + std::to_string(i);
      lesson.controller = i < byHouseType ? "lessons_classify" : "lessons_material";
      lessons.AddLesson(lesson);
    }
  }
  // Unlike Windows, this keeps the count request, so a searched kind gives "0,1" followed by its
  // page.
  std::vector<std::string> LessonWindows(const char* controller) {
    std::vector<std::string> windows;
    for (const auto& request : m_server.RequestsTo("/index.php")) {
      if (request.Query("c") == controller) windows.push_back(request.Query("start") + "," + request.Query("count"));
    }
    return windows;
  }
  int OptionsHeight(CSearchWindowUI& panel) { return panel.FindSubControl(L"SearchLocal")->GetFixedHeight(); }
  // A bit of the type mask, while kInteriorSource below belongs to the source mask. The two masks
  // are separate, and equal values in them mean different things.
  static constexpr uint32_t kVRKind = 0x2000;
  static constexpr uint32_t kInteriorSource = 0x10000;
};

TEST_F(VexaSearchPanelTest, LessonsJoinTheSearchFromTheContentSourceInPlaceOfTheVRKind) {
  // Set before the page is opened, so it is built with the lessons; the next test changes the
  // source on an open page.
  UseContentSource(true);
  Serve(4, 2);
  ServeLessons(5, 3);
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  // 0x10000 for the lessons and 0x2000 for the platform, whose source bit has the same value as
  // the VR kind in the type mask.
  EXPECT_EQ(panel.SourceMask(), 0x12000u) << "the platform and the lessons; the drive waits for a login";
  EXPECT_TRUE(panel.TypeMask() & kVRKind);
  // Both sub-kinds, 0x20000 and 0x40000, start ticked.
  EXPECT_EQ(panel.VRKindMask(), 0x60000u);
  EXPECT_TRUE(Shown(panel, L"VRresourceSelectOptions"));
  EXPECT_TRUE(Shown(panel, L"boxInteriorDesign"));
  EXPECT_EQ(OptionsHeight(panel), 52 + 26 + 26) << "two rows of kinds, the sources and the VR sub-kinds";

  m_server.ClearRequests();
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_EQ(panel.ResultTotal(), 4 + 2 + 5 + 3);
  // The count, then a page for the five lessons found. All 14 results fit in one page of 66, so no
  // window is cut.
  EXPECT_EQ(LessonWindows("lessons_classify"), (std::vector<std::string>{"0,1", "0,5"}));
  EXPECT_EQ(LessonWindows("lessons_material"), (std::vector<std::string>{"0,1", "0,3"}));
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/vrresources/actions/query").empty()) << "the platform's VR kind is not asked";
  EXPECT_EQ(Cards(panel), 14);
  for (const auto& request : m_server.RequestsTo("/index.php")) {
    EXPECT_TRUE(request.Header("Authorization").empty()) << "the teacher's authorisation stays with the platform";
  }

  // Without the material sub-kind only the house types are asked.
  static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxVRresourceHouseBM"))->Selected(false);
  // 0x60000 without the material bit 0x40000. Setting the box is enough; no click has to be sent.
  EXPECT_EQ(panel.VRKindMask(), 0x20000u);
  m_server.ClearRequests();
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_TRUE(LessonWindows("lessons_material").empty());
  // The three material lessons are missing: 14 - 3 = 11.
  EXPECT_EQ(Cards(panel), 4 + 2 + 5);

  // Clearing the VR kind hides the sub-kinds and asks no lesson.
  static_cast<DuiLib::CCheckBoxUI*>(panel.FindSubControl(L"boxVRresource"))->Selected(false);
  EXPECT_FALSE(Shown(panel, L"VRresourceSelectOptions"));
  // The row of sub-kinds is gone, and its 26 pixels with it.
  EXPECT_EQ(OptionsHeight(panel), 52 + 26);
  m_server.ClearRequests();
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_TRUE(m_server.RequestsTo("/index.php").empty());
}

TEST_F(VexaSearchPanelTest, TheContentSourceChangingOffersAndWithdrawsTheLessons) {
  Serve(4, 2);
  // The lessons are on the server from the start, so their absence at first is the page's choice
  // and not a lack of supply.
  ServeLessons(5, 3);
  CSearchWindowUI& panel = OpenPanel();
  WaitIdle(panel);
  EXPECT_FALSE(Shown(panel, L"boxInteriorDesign"));
  EXPECT_FALSE(Shown(panel, L"VRresourceSelectOptions"));
  EXPECT_EQ(OptionsHeight(panel), 52 + 26);

  UseContentSource(true);
  // No messages are pumped between the change and these checks: the open page has to follow the
  // event at once.
  EXPECT_TRUE(Shown(panel, L"boxInteriorDesign"));
  EXPECT_TRUE(Shown(panel, L"boxVRresource"));
  EXPECT_TRUE(Shown(panel, L"VRresourceSelectOptions"));
  ASSERT_NE(panel.FindSubControl(L"boxVRresourceHouseType"), nullptr) << "the VR rows are built when the source comes";
  // The lessons' source and the VR kind come ticked, so the search below includes them without a
  // click.
  EXPECT_EQ(panel.SourceMask() & kInteriorSource, kInteriorSource);
  EXPECT_EQ(panel.TypeMask() & kVRKind, kVRKind);
  EXPECT_EQ(OptionsHeight(panel), 52 + 26 + 26);
  m_server.ClearRequests();
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_EQ(Cards(panel), 14);

  UseContentSource(false);
  EXPECT_FALSE(Shown(panel, L"boxInteriorDesign"));
  EXPECT_FALSE(Shown(panel, L"boxVRresource"));
  EXPECT_FALSE(Shown(panel, L"VRresourceSelectOptions"));
  // Withdrawing has to clear the bits as well as hide the boxes, or a hidden choice would still
  // steer the search.
  EXPECT_EQ(panel.SourceMask() & kInteriorSource, 0u);
  EXPECT_EQ(panel.TypeMask() & kVRKind, 0u);
  EXPECT_EQ(OptionsHeight(panel), 52 + 26);
  m_server.ClearRequests();
  Search(panel, L"searched");
  WaitIdle(panel);
  EXPECT_TRUE(m_server.RequestsTo("/index.php").empty());
  // The 4 coursewares and 2 videos of the platform, without the 8 lessons.
  EXPECT_EQ(Cards(panel), 6);
}

}  // namespace
}  // namespace orva::test
