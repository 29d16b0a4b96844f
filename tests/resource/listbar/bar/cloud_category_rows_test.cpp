// The cloud category rows against the loopback catalogue: a question row
// follows the chapter and reloads while open; the assets row sums its four
// counts and keeps the total for 12 hours under its key; the courseware row
// sums answers that complete on two workers into one display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "cloud/tree/category_tree.h"
#include "resource/card/thumbnail_item_ui.h"
#include "resource/listbar/bar/cloud_category_rows.h"
#include "resource/listbar/bar/subject_tool_catalogue.h"
#include "app/services/subject_tool_browser.h"
#include "app/controls/slider_tab_layout.h"
#include "platform/dui/container_ui.h"
#include "resource/listbar/count_cache.h"
#include "tests/resource/listbar/bar/source_rows_fixture.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using Section = cloudsim::ResourceListsModule;

cloudsim::Reply Total(int total) {
  return cloudsim::Reply::Json("{\"total\":" + std::to_string(total) + ",\"limit\":\"(0,1)\",\"items\":[]}");
}

constexpr SSettingKey kAssetsKey{L"Data", L"CloudFileAssets", L""};

// The list requests of the question row, its counts (one item each) left out.
std::vector<cloudsim::RecordedRequest> QuestionLists(const cloudsim::CloudServer& server) {
  std::vector<cloudsim::RecordedRequest> lists = server.RequestsTo("/v0.6/questions/actions/query");
  std::erase_if(lists, [](const cloudsim::RecordedRequest& request) { return request.Query("limit") != "(0,30)"; });
  return lists;
}

// The list requests of a row at that path with that page, its counts left out.
std::vector<cloudsim::RecordedRequest> ListsAsked(const cloudsim::CloudServer& server, const std::string& path,
                                                  const std::string& limit) {
  std::vector<cloudsim::RecordedRequest> lists = server.RequestsTo(path);
  std::erase_if(lists, [&](const cloudsim::RecordedRequest& request) { return request.Query("limit") != limit; });
  return lists;
}

// Every list request of a row at that path, whatever its page; its counts and totals (one item each, "(0,1)" and
// "(1,1)"), which go out on workers of their own and may reach the server after later lists, left out.
std::vector<cloudsim::RecordedRequest> PagesAsked(const cloudsim::CloudServer& server, const std::string& path) {
  std::vector<cloudsim::RecordedRequest> lists = server.RequestsTo(path);
  std::erase_if(lists, [](const cloudsim::RecordedRequest& request) {
    return request.Query("limit").ends_with(",1)");
  });
  return lists;
}

TEST_F(SourceRowsTest, AQuestionRowFollowsTheChapterAndReloadsWhileOpen) {
  auto* row = AddRow<CListCloudQuestionItem>(L"Questions");
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  ASSERT_EQ(QuestionLists(m_server).size(), 1u);
  EXPECT_NE(QuestionLists(m_server).back().Query("relation").find(Section::kSectionOne), std::string::npos);
  EXPECT_GT(ShownCards(), 0);
  EXPECT_TRUE(PumpUntil([&] { return Text(row, L"CurCount") == std::to_wstring(ShownCards()); }))
      << WideToUtf8(Text(row, L"CurCount")) << " counted for " << ShownCards() << " cards";
  AnnounceChapter(Utf8ToWide(Section::kChapterTwo));
  ASSERT_TRUE(PumpUntil([&] { return QuestionLists(m_server).size() == 2 && row->ListTask() == 0; }));
  EXPECT_NE(QuestionLists(m_server).back().Query("relation").find(Section::kChapterTwo), std::string::npos)
      << "the open category reloads for the new chapter";
}

// The experiment row asks the catalogue's virtual experiments for its total at once, and once a chapter is
// chosen its click lists that chapter's experiments as cards in the panel.
TEST_F(SourceRowsTest, TheExperimentRowListsTheChaptersVirtualExperimentsAsCards) {
  auto* row = AddRow<CListCloudExperimentObjectItem>(L"Experiments");
  EXPECT_EQ(row->kind, 23);
  EXPECT_NE(row->GetTotalCountUrl().find(L"$RT0600"), std::wstring::npos);
  ASSERT_TRUE(PumpUntil([&] { return row->TotalCount() > 0; })) << "the catalogue's total did not come";
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  const auto lists = ListsAsked(m_server, "/v0.6/coursewareobjects/actions/query", "(0,30)");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_NE(lists.back().Query("category").find("$RT0600"), std::string::npos);
  EXPECT_NE(lists.back().Query("relation").find(Section::kSectionOne), std::string::npos);
  ExpectOnPage(ERowPage::kExperiments, {L"观察洋葱表皮细胞"});
}

// The new-word row lists the chapter's new-word cards in one page of 200 and offers no further page.
TEST_F(SourceRowsTest, TheNewWordRowListsTheChaptersCardsInOnePage) {
  auto* row = AddRow<CListCloudNewWordItem>(L"NewWords");
  EXPECT_EQ(row->kind, 15);
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  EXPECT_NE(row->GetListUrl().find(L"limit=(0,200)"), std::wstring::npos) << row->GetListUrl();
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  const auto lists = ListsAsked(m_server, "/v0.6/coursewareobjects/actions/query", "(0,200)");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_NE(lists.back().Query("category").find("$RT0303"), std::string::npos);
  ExpectOnPage(ERowPage::kNewWords, {L"胞", L"胞"});  // one card per picture of the catalogue's one new word
  EXPECT_EQ(Group().RowPageLayer(ERowPage::kNewWords, ERowPageLayer::kResless)->IsVisible(), false);
}

// A catalogue of 45 experiments in the first section: a full page of 30, then 15.
class ExperimentPageTest : public SourceRowsTest {
 protected:
  void AddToCatalogue(cloudsim::ResourceListsModule& catalogue) override {
    std::vector<std::string> titles;
    for (int i = 0; i < 44; ++i) titles.push_back("实验 " + std::to_string(i));
    catalogue.AddGenerated("experiment", titles);
  }
  DuiLib::CContainerUI* Page() { return Group().RowPageCards(ERowPage::kExperiments); }
  std::wstring CountText() { return Group().GetPaintManager().FindControl(L"type_count")->GetText().Str(); }
  CGrowVerticalLayoutUI* GrowPage() { return static_cast<CGrowVerticalLayoutUI*>(Page()); }
};

// The experiment page ends a full page with the grow button, whose next page comes after the shown cards and,
// short, ends the list; after another row's list the experiment row's click shows the very cards it had,
// without asking the platform again.
TEST_F(ExperimentPageTest, TheExperimentPageGrowsAPageAtATimeAndKeepsItsCardsForTheNextClick) {
  auto* row = AddRow<CListCloudExperimentObjectItem>(L"Experiments");
  auto* questions = AddRow<CListCloudQuestionItem>(L"Questions");
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  ASSERT_EQ(GrowPage()->GetItemCount(), 30);
  ASSERT_NE(GrowPage()->GrowRow(), nullptr) << "a full page may have a next one";
  EXPECT_EQ(Group().Pages()->GetCurSel(), Group().RowPageIndex(ERowPage::kExperiments));

  auto* growRow = static_cast<DuiLib::CContainerUI*>(GrowPage()->GrowRow());
  m_manager.SendNotify(growRow->FindSubControl(L"btn_grow"), L"click");
  ASSERT_TRUE(PumpUntil([&] { return GrowPage()->GetItemCount() == 45 && row->ListTask() == 0; }))
      << GrowPage()->GetItemCount() << " cards after the grow button";
  EXPECT_EQ(GrowPage()->GrowRow(), nullptr) << "a short page ends the list";
  EXPECT_EQ(ListsAsked(m_server, "/v0.6/coursewareobjects/actions/query", "(30,30)").size(), 1u);
  EXPECT_EQ(CountText(), L"45");
  DuiLib::CControlUI* first = GrowPage()->GetItemAt(0);

  Click(questions);
  ASSERT_TRUE(PumpUntil([&] { return questions->ListCache() != nullptr && questions->ListTask() == 0; }));
  EXPECT_EQ(Group().Pages()->GetCurSel(), kResultListPage);
  const size_t asked = PagesAsked(m_server, "/v0.6/coursewareobjects/actions/query").size();
  Click(row);
  EXPECT_EQ(Group().Pages()->GetCurSel(), Group().RowPageIndex(ERowPage::kExperiments));
  EXPECT_EQ(GrowPage()->GetItemCount(), 45);
  EXPECT_EQ(GrowPage()->GetItemAt(0), first) << "the page's cards were built again";
  EXPECT_EQ(CountText(), L"45");
  EXPECT_FALSE(Group().IsLoading());
  PumpMessagesUntil([] { return false; }, 200);  // room for a request, were one sent
  EXPECT_EQ(PagesAsked(m_server, "/v0.6/coursewareobjects/actions/query").size(), asked);
}

// A list that fails shows the page's no-network layer in place of its cards and keeps nothing; the layer's
// retry asks again and the cards come.
TEST_F(ExperimentPageTest, AFailedExperimentListShowsThePagesRetryWhichListsThemAgain) {
  auto* row = AddRow<CListCloudExperimentObjectItem>(L"Experiments");
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  m_server.ScriptWhen("GET", "/v0.6/coursewareobjects/actions/query",
                      [](const cloudsim::RecordedRequest& request) { return request.Query("limit") == "(0,30)"; },
                      cloudsim::Reply::Json("{\"code\":\"SERVER_ERROR\"}", 500));
  Click(row);
  DuiLib::CControlUI* netless = Group().RowPageLayer(ERowPage::kExperiments, ERowPageLayer::kNetless);
  ASSERT_NE(netless, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return row->ListTask() == 0 && netless->IsVisible(); }));
  EXPECT_EQ(Group().Pages()->GetCurSel(), Group().RowPageIndex(ERowPage::kExperiments));
  EXPECT_FALSE(Page()->IsVisible());
  EXPECT_EQ(row->ListCache(), nullptr) << "a failed list is no cache";
  EXPECT_FALSE(Group().IsLoading());

  DuiLib::CControlUI* retry = Group().Pages()->FindSubControl(L"experimentobjectcontent_refresh");
  ASSERT_NE(retry, nullptr);
  Group().GetPaintManager().SendNotify(retry, L"click");
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  EXPECT_FALSE(netless->IsVisible());
  EXPECT_TRUE(Page()->IsVisible());
  EXPECT_EQ(GrowPage()->GetItemCount(), 30);
}

// An answer that comes after the teacher picked another row changes no page in front of the teacher; the
// template row still puts its cards on its page, the experiment row keeps them for its next click; either
// row's next click shows its cards without asking again.
TEST_F(SourceRowsTest, AListThatComesAfterTheTeacherMovedOnShowsOnTheRowsNextClickWithoutARequest) {
  CCategoryTree::GetInstance();
  struct SCase {
    CListCloudItem* row;
    ERowPage page;
    const char* path;
    std::wstring card;
    bool filledAtOnce;
  };
  auto* questions = AddRow<CListCloudQuestionItem>(L"Questions");
  auto* experiments = AddRow<CListCloudExperimentObjectItem>(L"Experiments");
  auto* templates = AddRow<CListCloudPPTTemplateItem>(L"Templates");
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  const SCase cases[] = {
      {experiments, ERowPage::kExperiments, "/v0.6/coursewareobjects/actions/query", L"观察洋葱表皮细胞", false},
      {templates, ERowPage::kCloudTemplates, "/v0.6/assets/actions/query", L"绿色生物背景", true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.card));
    Click(questions);
    ASSERT_TRUE(PumpUntil([&] { return questions->ListTask() == 0; }));
    Click(c.row);
    m_list->SelectItem(m_list->GetItemIndex(questions), false);  // picked before the answer came
    ASSERT_TRUE(PumpUntil([&] { return c.row->ListCache() != nullptr && c.row->ListTask() == 0; }));
    EXPECT_NE(Group().Pages()->GetCurSel(), Group().RowPageIndex(c.page));
    DuiLib::CContainerUI* cards = Group().RowPageCards(c.page);
    EXPECT_EQ(cards->GetCount() > 0, c.filledAtOnce);
    const size_t asked = m_server.RequestsTo(c.path).size();
    Click(c.row);
    ExpectOnPage(c.page, {c.card});
    PumpMessagesUntil([] { return false; }, 200);  // room for a request, were one sent
    EXPECT_EQ(m_server.RequestsTo(c.path).size(), asked);
  }
}

// A chapter without new words shows the new-word page's no-resources layer, which names them.
TEST_F(SourceRowsTest, AChapterWithoutNewWordsShowsTheNewWordPagesNoResourcesLayer) {
  auto* row = AddRow<CListCloudNewWordItem>(L"NewWords");
  AnnounceChapter(Utf8ToWide(Section::kChapterTwo));
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  EXPECT_EQ(Group().Pages()->GetCurSel(), Group().RowPageIndex(ERowPage::kNewWords));
  DuiLib::CControlUI* resless = Group().RowPageLayer(ERowPage::kNewWords, ERowPageLayer::kResless);
  ASSERT_NE(resless, nullptr);
  EXPECT_TRUE(resless->IsVisible());
  EXPECT_FALSE(Group().RowPageLayer(ERowPage::kNewWords, ERowPageLayer::kNetless)->IsVisible());
  auto* text = dynamic_cast<DuiLib::CLabelUI*>(Group().GetPaintManager().FindControl(L"newwordcontent_resless_text"));
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetText().Str().find(DuiLib::CLanguage::GetText(124018).Str()), std::wstring::npos)
      << WideToUtf8(text->GetText().Str());
  EXPECT_EQ(Group().RowPageCards(ERowPage::kNewWords)->GetCount(), 0);
}

// A tool catalogue of two subjects: biology with three tools, two of them with an editor, and one without tools.
struct SToolCatalogue : ISubjectToolConfig, ISubjectToolBrowser {
  int shown = 0;
  std::wstring FindToolEntry(const std::wstring& code) override { return code == L"BIO" ? L"生物" : L""; }
  void FindTool(const std::wstring& code, std::vector<ModelHandle<CSubjectToolModel>>& tools) override {
    if (code != L"BIO") return;
    for (bool editor : {true, false, true}) {
      auto* tool = new CSubjectToolModel;
      tool->text = editor ? L"显微镜" : L"草稿";
      tool->hasEditor = editor;
      tools.emplace_back(tool);
    }
  }
  int GetToolCount() override { return 7; }
  void Show() override { ++shown; }
};

// The subject-tool row asks the platform nothing: a chapter of a new subject fills its page with the subject's
// tools that have an editor and counts them against the catalogue; its click shows the page under the subject's
// name; a subject without tools shows the page's no-tools layer; the page's see-more opens the tools' window.
TEST_F(SourceRowsTest, TheSubjectToolRowFillsItsPageWithTheSubjectsToolsOncePerSubject) {
  SToolCatalogue catalogue;
  SubjectToolConfigSlot::Install(&catalogue);
  SubjectToolBrowserSlot::Install(&catalogue);
  CCategoryTree::GetInstance()->SetSubjectCode(L"BIO");
  auto* row = AddRow<CListCloudSubjectToolItem>(L"学科工具");
  EXPECT_EQ(row->kind, 25);
  DuiLib::CContainerUI* page = Group().SubjectToolPage();
  ASSERT_NE(page, nullptr);
  auto* tools = static_cast<DuiLib::CContainerUI*>(page->FindSubControl(L"subject_tool_list"));
  DuiLib::CControlUI* resless = page->FindSubControl(L"subjecttoolcontent_resless");
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  EXPECT_EQ(tools->GetCount(), 2) << "only the tools with an editor get a card";
  EXPECT_EQ(Text(row, L"CurCount"), L"2");
  EXPECT_EQ(Text(row, L"TotalCount"), L"7");
  EXPECT_FALSE(resless->IsVisible());
  AnnounceChapter(Utf8ToWide(Section::kChapterTwo));
  EXPECT_EQ(tools->GetCount(), 2) << "a chapter of the same subject fills nothing again";

  Click(row);
  EXPECT_EQ(Group().Pages()->GetCurSel(), Group().Pages()->GetItemIndex(page));
  EXPECT_EQ(Group().GetTitleText().Str(), L"学科工具-生物");
  m_manager.SendNotify(page->FindSubControl(L"btn_watch_more"), L"click");
  EXPECT_EQ(catalogue.shown, 1);

  CCategoryTree::GetInstance()->SetSubjectCode(L"ART");
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  EXPECT_EQ(tools->GetCount(), 0);
  EXPECT_TRUE(resless->IsVisible()) << "a subject without tools shows the no-tools layer";
  EXPECT_EQ(Text(row, L"CurCount"), L"0");
  EXPECT_EQ(Group().GetTitleText().Str(), L"学科工具") << "an unknown subject leaves the row's own title";
  CCategoryTree::GetInstance()->SetSubjectCode(L"");
  SubjectToolConfigSlot::Install(nullptr);
  SubjectToolBrowserSlot::Install(nullptr);
}

// The template row lists the same templates for every chapter: its click lists them as cards, and a chapter
// change asks its current count again but neither rebuilds its list nor opens it again.
TEST_F(SourceRowsTest, TheTemplateRowListsTheSameTemplatesForEveryChapter) {
  CCategoryTree::GetInstance();
  auto* row = AddRow<CListCloudPPTTemplateItem>(L"Templates");
  EXPECT_EQ(row->kind, 18);
  EXPECT_NE(row->GetTotalCountUrl().find(L"$RA0501"), std::wstring::npos);
  const std::wstring list = row->GetListUrl();
  ASSERT_FALSE(list.empty());
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  ExpectOnPage(ERowPage::kCloudTemplates, {L"绿色生物背景"});
  m_server.ClearRequests();
  AnnounceChapter(Utf8ToWide(Section::kChapterTwo));
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.6/assets/actions/query").empty(); }));
  PumpMessagesUntil([] { return false; }, 200);  // room for a list request, were one sent
  // A count the row asked before the change may reach the cloud only now (its current count, or the total it
  // asked as it was made): a count all the same, of one item, where a list would ask a page.
  for (const cloudsim::RecordedRequest& asked : m_server.RequestsTo("/v0.6/assets/actions/query")) {
    EXPECT_THAT(asked.Query("limit"), ::testing::AnyOf("(0,1)", "(1,1)")) << "a chapter change asks the current count only";
  }
  EXPECT_EQ(row->GetListUrl(), list);
  EXPECT_NE(row->ListCache(), nullptr) << "the templates shown stay";
}

TEST_F(SourceRowsTest, TheAssetsTotalIsTheSumOfItsFourAnswersAndIsKept) {
  GetAppSettings()->WriteString(setting::kDataDate, L"");
  for (int total : {10, 0, 5, 7}) m_server.Script("GET", "/v0.6/assets/actions/query", Total(total));
  auto* row = AddRow<CListCloudAssetsItem>(L"CloudFileAssets");
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"TotalCount") == L"22"; }));
  EXPECT_EQ(m_server.RequestsTo("/v0.6/assets/actions/query").size(), 4u);
  EXPECT_EQ(GetAppSettings()->ReadString(kAssetsKey), L"22");
  EXPECT_LT(CCountCache::Now() - static_cast<uint32_t>(std::stoll(GetAppSettings()->ReadString(setting::kDataDate))), 5u);
  EXPECT_FALSE(row->TotalRetry());
}

// The exact twelve-hour edge is the cache's own test, on a fixed clock; the row reads the real clock, which
// may pass a second while the row is made, so its cases keep a minute away from that edge.
TEST_F(SourceRowsTest, AKeptAssetsTotalCountsForTwelveHoursAndNeverAsZero) {
  const uint32_t now = CCountCache::Now();
  const struct {
    uint32_t date;
    const wchar_t* value;
    bool asks;
  } kCases[] = {{now - 43140, L"35", false}, {now - 43260, L"35", true}, {now - 10, L"0", true}, {now + 600, L"35", true}};
  for (const auto& c : kCases) {
    GetAppSettings()->WriteString(setting::kDataDate, std::to_wstring(static_cast<int32_t>(c.date)));
    GetAppSettings()->WriteString(kAssetsKey, c.value);
    m_server.ClearRequests();
    auto* row = AddRow<CListCloudAssetsItem>(L"CloudFileAssets");
    if (c.asks) {
      ASSERT_TRUE(PumpUntil([&] { return m_server.RequestsTo("/v0.6/assets/actions/query").size() == 4; }));
      ASSERT_TRUE(PumpUntil([&] { return Label(row, L"TotalCount")->IsVisible(); }));
    } else {
      EXPECT_EQ(Text(row, L"TotalCount"), L"35");
      EXPECT_TRUE(m_server.Requests().empty());
    }
    m_list->Remove(row);
  }
}

TEST_F(SourceRowsTest, TheLastFailedAnswerOfASumLeavesItsLabelHidden) {
  GetAppSettings()->WriteString(setting::kDataDate, L"");
  for (int total : {10, 5, 7}) m_server.Script("GET", "/v0.6/assets/actions/query", Total(total));
  m_server.Script("GET", "/v0.6/assets/actions/query", Total(1).Slow(std::chrono::milliseconds(600)).CutAfter(4));
  auto* row = AddRow<CListCloudAssetsItem>(L"CloudFileAssets");
  ASSERT_TRUE(PumpUntil([&] { return row->TotalRetry() && m_server.RequestsTo("/v0.6/assets/actions/query").size() == 4; }));
  ASSERT_TRUE(PumpUntil([&] { return !Label(row, L"TotalCount")->IsVisible() && row->TotalRetry(); }));
  EXPECT_TRUE(GetAppSettings()->ReadString(kAssetsKey).empty());
}

TEST_F(SourceRowsTest, CoursewareAnswersOnTwoWorkersMakeOneSum) {
  m_server.Script("GET", "/v0.6/coursewares/actions/query", Total(20));
  m_server.Script("GET", "/v0.6/ebooks/actions/query", Total(3));
  auto* row = AddRow<CListCloudCourseItem>(L"CloudFileCourse");
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"TotalCount") == L"23"; }));
  m_server.Script("GET", "/v0.6/coursewares/actions/query", Total(4));
  m_server.Script("GET", "/v0.6/ebooks/actions/query", Total(3));
  const int before = HandOvers();
  AnnounceChapter(Utf8ToWide(Section::kSectionOne));
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"CurCount") == L"7"; }));
  EXPECT_EQ(HandOvers(), before + 2) << "each answer came by the frame";
  EXPECT_FALSE(row->CurrentRetry());
}

}  // namespace
}  // namespace orva::test
