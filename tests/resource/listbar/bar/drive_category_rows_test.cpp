// The drive's category rows: the assets sum shows what its last answer
// allows, a question still being made is not counted, a failed count shows
// 0 and is asked again, and each row answers for its own kinds.
#include <gtest/gtest.h>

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
