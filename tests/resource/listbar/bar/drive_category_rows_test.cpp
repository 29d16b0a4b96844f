// The drive's category rows: the assets sum shows what its last answer
// allows, a question still being made is not counted, a failed count shows
// 0 and is asked again, and each row answers for its own kinds.
#include <gtest/gtest.h>

#include "account/client/zv_cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "resource/listbar/bar/drive_category_rows.h"
#include "resource/listbar/bar/school_category_rows.h"
#include "tests/resource/listbar/bar/source_rows_fixture.h"

namespace orva::test {
namespace {

cloudsim::Reply Total(int total, int delayMs) {
  cloudsim::Reply reply = cloudsim::Reply::Json("{\"total\":" + std::to_string(total) + ",\"items\":[]}");
  reply.Slow(std::chrono::milliseconds(delayMs));
  return reply;
}

cloudsim::Reply Failed(int delayMs) { return Total(99, delayMs).CutAfter(4); }

TEST_F(SourceRowsTest, TheDriveAssetsShowTheSumOnlyWhenTheLastAnswerIsGood) {
  m_user.userId = 4711;
  const struct {
    int failing;  // which answer, by arrival, fails
    const wchar_t* shown;
  } kCases[] = {{1, L"13"}, {3, L"0"}};
  for (const auto& c : kCases) {
    const int totals[] = {5, 7, 1};
    for (int answer = 0, good = 0; answer < 4; ++answer) {
      m_server.Script("GET", "/v0.6/assets/actions/query",
                      answer == c.failing ? Failed(150 * answer) : Total(totals[good++], 150 * answer));
    }
    auto* row = AddRow<CListKobbinAssetsItem>(L"Media");
    BroadcastEvent(event_id::kLoginStateChanged, 1, 0);
    ASSERT_TRUE(PumpUntil([&] { return Label(row, L"TotalCount")->IsVisible(); }));
    EXPECT_EQ(Text(row, L"TotalCount"), c.shown);
    for (const auto& request : m_server.RequestsTo("/v0.6/assets/actions/query")) {
      EXPECT_NE(request.Query("coverage").find("User/4711"), std::string::npos);
    }
    m_list->Remove(row);
    m_server.ClearRequests();
  }
}

TEST_F(SourceRowsTest, ADriveQuestionBeingMadeIsNotCountedAndAFailedCountShowsZero) {
  m_user.userId = 4711;
  m_server.Script("GET", "/v0.6/questions/actions/query",
                  cloudsim::Reply::Json(R"({"total":12,"items":[{"life_cycle":{"status":"CREATING"}}]})"));
  auto* row = AddRow<CListKobbinQuestionItem>(L"Questions");
  BroadcastEvent(event_id::kLoginStateChanged, 1, 0);
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"TotalCount") == L"11"; }));
  m_server.Script("GET", "/v0.6/questions/actions/query", cloudsim::Reply::Json(R"({"code":"LC/SERVER_ERROR"})", 500));
  row->RefreshCount();
  ASSERT_TRUE(PumpUntil([&] { return row->CountRetry(); }));
  EXPECT_EQ(Text(row, L"TotalCount"), L"0");
}

TEST_F(SourceRowsTest, SchoolRowsWithoutASchoolAskNothing) {
  ASSERT_EQ(CListSchoolListedItem::SchoolId(), 0);
  auto* row = AddRow<CListSchoolQuestionItem>(L"Questions");
  AnnounceChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne));
  Click(row);
  row->Grow(Group().Content());
  BroadcastEvent(event_id::kGroupExplorerNotify, 0, 0);
  EXPECT_FALSE(PumpUntil([&] { return !m_server.Requests().empty(); }, std::chrono::seconds(1)))
      << "the public catalogue would show as the school's";
  EXPECT_FALSE(Group().IsLoading());
}

// The school's multimedia row sums the school's images, audio, video and Flash, asks nothing without a school, and
// its click opens the school's assets page.
TEST_F(SourceRowsTest, TheSchoolAssetsRowSumsTheSchoolsFourKindsAndOpensItsAssetsPage) {
  CZVCloudUser& session = *GetCloudUserService();
  auto* idle = AddRow<CListSchoolAssetsItem>(L"Assets");
  EXPECT_FALSE(PumpUntil([&] { return !m_server.Requests().empty(); }, std::chrono::seconds(1)))
      << "without a school the row asked the public catalogue";
  m_list->Remove(idle);
  for (int total : {10, 0, 5, 7}) {
    m_server.Script("GET", "/v0.6/assets/actions/query",
                    cloudsim::Reply::Json("{\"total\":" + std::to_string(total) + ",\"limit\":\"(1,1)\",\"items\":[]}"));
  }
  session.libraryAuthorizations.Put(1, CLibraryAuthorization{0, 1, 9});
  auto* row = AddRow<CListSchoolAssetsItem>(L"Assets");
  EXPECT_EQ(row->kind, 164);
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"TotalCount") == L"22"; }));
  const auto asked = m_server.RequestsTo("/v0.6/assets/actions/query");
  ASSERT_EQ(asked.size(), 4u);
  for (const auto& request : asked) EXPECT_NE(request.Query("coverage").find("Org/9/"), std::string::npos);
  Click(row);
  EXPECT_TRUE(Group().IsShown());
  EXPECT_EQ(Group().CurrentCategory(), 164) << "the school's assets page was not opened";
  session.libraryAuthorizations.Clear();
}

// The school's templates are the same for every chapter: the row lists them for the school on its own page of the
// panel, and a chapter change
// counts them again for the school without asking for the list.
TEST_F(SourceRowsTest, TheSchoolTemplateRowListsTheSchoolsTemplatesForEveryChapter) {
  CZVCloudUser& session = *GetCloudUserService();
  session.libraryAuthorizations.Put(1, CLibraryAuthorization{0, 1, 9});
  auto* row = AddRow<CListSchoolPPTTemplateItem>(L"Templates");
  EXPECT_EQ(row->kind, 166);
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && row->ListTask() == 0; }));
  EXPECT_EQ(Group().Pages()->GetCurSel(), Group().RowPageIndex(ERowPage::kSchoolTemplates))
      << "the school's templates list on the school template page";
  m_server.ClearRequests();
  AnnounceChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne));
  // A count the row asked as it was made may reach the cloud only now, beside the chapter change's two.
  ASSERT_TRUE(PumpUntil([&] { return m_server.RequestsTo("/v0.6/assets/actions/query").size() >= 2; }))
      << "the chapter change did not count the school's templates again";
  for (const auto& request : m_server.RequestsTo("/v0.6/assets/actions/query")) {
    EXPECT_NE(request.Query("coverage").find("Org/9/"), std::string::npos) << request.target;
    EXPECT_NE(request.Query("category").find("$RA0501"), std::string::npos) << request.target;
    EXPECT_EQ(request.Query("relation"), "") << request.target;
    EXPECT_TRUE(request.Query("limit") == "(0,1)" || request.Query("limit") == "(1,1)") << request.target;
  }
  EXPECT_NE(row->ListCache(), nullptr) << "the templates shown stay";
  session.libraryAuthorizations.Clear();
}

// Whether or not a chapter came before it, the sign-in builds the row's list and counts for the school it brings,
// and a sign-out leaves the row with nothing to ask.
TEST_F(SourceRowsTest, ASchoolRowAsksForItsSchoolsListOnceTheSignInBringsTheSchool) {
  CZVCloudUser& session = *GetCloudUserService();
  const std::wstring chapterBefore = GetCurrentChapterGuid();
  const struct {
    const char* what;
    bool chapterFirst;
  } kCases[] = {{"no chapter yet", false}, {"chapter before the sign-in", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    session.libraryAuthorizations.Clear();
    auto* row = AddRow<CListSchoolQuestionItem>(L"Questions");
    if (c.chapterFirst) {
      SetCurrentChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne), L"Chapter", 0);
      AnnounceChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne));
    }
    session.libraryAuthorizations.Put(1, CLibraryAuthorization{0, 1, 9});
    BroadcastEvent(event_id::kLoginStateChanged, 1, 0);
    // The sign-in counts the school's questions, in the chapter and in all.
    const auto asked = [&](const char* limit) {
      for (const auto& request : m_server.RequestsTo("/v0.6/questions/actions/query")) {
        if (request.Query("limit") == limit) return true;
      }
      return false;
    };
    ASSERT_TRUE(PumpUntil([&] { return asked("(0,1)") && asked("(1,1)"); })) << "the sign-in counted nothing";
    Click(row);
    ASSERT_TRUE(PumpUntil([&] {
      for (const auto& request : m_server.RequestsTo("/v0.6/questions/actions/query")) {
        if (request.Query("limit") != "(0,1)" && request.Query("limit") != "(1,1)") return true;
      }
      return false;
    })) << "the row asked for no list of its school";
    for (const auto& request : m_server.RequestsTo("/v0.6/questions/actions/query")) {
      EXPECT_NE(request.Query("coverage").find("Org/9/"), std::string::npos) << request.target;
      // The school's total is of the whole library; the current count and the list are of the chapter.
      if (c.chapterFirst && request.Query("limit") != "(1,1)") {
        EXPECT_NE(request.Query("relation").find(cloudsim::ResourceListsModule::kSectionOne), std::string::npos)
            << request.target;
      }
    }
    EXPECT_EQ(m_server.RequestsTo("/").size(), 0u);
    session.libraryAuthorizations.Clear();
    BroadcastEvent(event_id::kLoginStateChanged, 0, 0);
    m_server.ClearRequests();
    Click(row);
    EXPECT_FALSE(PumpUntil([&] { return !m_server.Requests().empty(); }, std::chrono::seconds(1)))
        << "signed out, the row still asked: " << m_server.Requests().front().target;
    m_list->Remove(row);
  }
  SetCurrentChapter(chapterBefore, L"", 0);
}

TEST(DriveCategoryRows, EachRowAnswersForItsKindsAndLocalTypes) {
  CListKobbinAssetsItem assets;
  CListKobbinCourseItem course;
  CListKobbinQuestionItem questions;
  for (int kind : {104, 54, 50003}) EXPECT_TRUE(assets.Accepts(kind)) << kind;
  for (int kind : {52, 50001}) EXPECT_TRUE(course.Accepts(kind)) << kind;
  EXPECT_FALSE(course.Accepts(54));
  EXPECT_FALSE(questions.Accepts(108));
}

}  // namespace
}  // namespace orva::test
