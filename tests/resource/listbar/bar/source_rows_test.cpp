// Cloud, drive and local source rows against the loopback catalogue: a first
// click asks the list and a second shows the cache; pages merge at offsets 0,
// 30, 60; a failed list shows the netless layer and keeps no cache; worker
// count answers reach the row only through the frame, only for the awaited
// round, and never once the row is gone.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/resource/listbar/bar/source_rows_fixture.h"

namespace orva::test {
namespace {

using Section = cloudsim::ResourceListsModule;
using CPictureRow = TPictureRow<CListCloudItem>;
using CSchoolPictureRow = TPictureRow<CListSchoolItem>;

int32_t ListCount(const CByteStream& list) {  // the first int of a list, or of its trailer
  int32_t count = 0;
  std::memcpy(&count, list.data, 4);
  return count;
}

std::vector<std::string> ListLimits(const cloudsim::CloudServer& server) {
  std::vector<std::string> limits;
  for (const auto& request : server.RequestsTo("/v0.6/assets/actions/query")) limits.push_back(request.Query("limit"));
  return limits;
}

TEST_F(SourceRowsTest, AClickAsksTheListOnceAndPagesMergeIntoTheCache) {
  Count("all", 72);
  CPictureRow* row = AddRow<CPictureRow>();
  AnnounceChapter(L"" + Utf8ToWide(Section::kSectionOne));
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListCache() != nullptr && ShownCards() >= 30; }));
  EXPECT_EQ(Group().GetTitleText().Str(), L"Pictures");
  for (int page = 0; page < 2; ++page) {
    const int before = ListCount(*row->ListCache());
    ASSERT_TRUE(row->Grow(Group().Content()));
    ASSERT_TRUE(PumpUntil([&] { return row->ListTask() == 0; }));
    EXPECT_GT(ListCount(*row->ListCache()), before);
  }
  EXPECT_EQ(ListLimits(m_server), (std::vector<std::string>{"(0,30)", "(30,30)", "(60,30)"}));
  const CByteStream& list = *row->ListCache();
  // The list ends in a 12-byte trailer whose first int is the total, so the count at the head,
  // summed over three pages, can be checked against what the last page reported.
  const int32_t total = ListCount(CByteStream::Borrowed(list.data + list.size - 12, 12));
  EXPECT_GT(total, 60);
  EXPECT_EQ(ListCount(list), total) << "every page counted once, each trailer but the last cut";
  EXPECT_EQ(row->ListOffset(), 90);
  EXPECT_EQ(ShownCards(), total);
  Click(row);
  EXPECT_EQ(m_server.RequestsTo("/v0.6/assets/actions/query").size(), 3u) << "the second click shows the cache";
  EXPECT_EQ(ShownCards(), total);
}

TEST_F(SourceRowsTest, AFailedFirstPageShowsNetlessAndKeepsNoCache) {
  // The JSON breaks off inside the items array though the status is 200, so the failure comes from
  // reading the body and not from the transport.
  m_server.Script("GET", "/v0.6/assets/actions/query", cloudsim::Reply::Json("{\"total\":3,\"items\":[", 200));
  Count("all", 3);
  CPictureRow* row = AddRow<CPictureRow>();
  AnnounceChapter(L"" + Utf8ToWide(Section::kSectionOne));
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->ListTask() == 0; }));
  EXPECT_EQ(row->ListCache(), nullptr);
  EXPECT_TRUE(Group().IsNetless());
  EXPECT_FALSE(Group().IsLoading());
}

TEST_F(SourceRowsTest, ACurrentCountOverTheTotalShowsTwiceThroughTheFrame) {
  Count("all", 10);
  Count("chapA", 12);
  CPictureRow* row = AddRow<CPictureRow>();
  row->RefreshTotalCount();
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"TotalCount") == L"10"; }));
  AnnounceChapter(L"chapA");
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"CurCount") == L"12"; }));
  // The label is raised to 12 so that it is not below the current count, while the row's stored
  // total stays at the 10 the server gave.
  EXPECT_EQ(Text(row, L"TotalCount"), L"12");
  EXPECT_EQ(row->TotalCount(), 10);
  EXPECT_GE(HandOvers(), 2) << "worker answers come by the frame";
}

// A chapter's count that comes before the total shows in the total's place meanwhile; once the total came too, no
// loading animation is left beside the counts.
TEST_F(SourceRowsTest, NoLoadingAnimationStaysOnceBothCountsCame) {
  // The delay of 700 holds the total back, so the chapter's count comes first and the row passes
  // through the state with only one count known.
  Count("all", 4, 700);
  Count("chapA", 4);
  CPictureRow* row = AddRow<CPictureRow>();
  row->RefreshTotalCount();
  AnnounceChapter(L"chapA");
  // Both counts are 4, and the chapter's stands in the total's label at first, so that label's
  // text cannot tell whether the total came; TotalCount() can.
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"CurCount") == L"4" && row->TotalCount() == 4; }));
  auto* counts = dynamic_cast<DuiLib::CContainerUI*>(row->FindSubControl(L"CountContainer"));
  ASSERT_NE(counts, nullptr);
  const auto spinning = [&] {
    for (int i = 0; i < counts->GetCount(); ++i) {
      DuiLib::CControlUI* part = counts->GetItemAt(i);
      if (std::wstring(part->GetClass()) == L"GifAnimUI" && part->IsVisible()) return true;
    }
    return false;
  };
  // PumpUntil returns true at the first sight of an animation, so passing means none was seen
  // during the whole second.
  EXPECT_FALSE(PumpUntil([&] { return spinning(); }, std::chrono::seconds(1))) << "a count still loads";
}

// The rows ask their totals as the frame builds them, before it is the application's main window: such a total still
// comes, and its loading animation goes.
TEST_F(SourceRowsTest, ATotalAskedBeforeTheFrameIsTheMainWindowComesAndStopsItsAnimation) {
  Count("all", 6, 300);
  // No main window is set while the row is built and asks; it is put back before the wait begins,
  // and the answer's delay of 300 lets it arrive after that.
  m_app.m_pMainWnd = nullptr;
  CPictureRow* row = AddRow<CPictureRow>();
  row->RefreshTotalCount();
  m_app.m_pMainWnd = CWnd::FromHandle(m_frame);
  EXPECT_TRUE(PumpUntil([&] { return Text(row, L"TotalCount") == L"6"; })) << "the total never came";
  auto* counts = dynamic_cast<DuiLib::CContainerUI*>(row->FindSubControl(L"CountContainer"));
  ASSERT_NE(counts, nullptr);
  for (int i = 0; i < counts->GetCount(); ++i) {
    DuiLib::CControlUI* part = counts->GetItemAt(i);
    EXPECT_FALSE(std::wstring(part->GetClass()) == L"GifAnimUI" && part->IsVisible()) << "a count still loads";
  }
}

TEST_F(SourceRowsTest, CountsThatAreNoNumberShowZeroAndAreAskedOnTheNextClick) {
  // The four bodies are no JSON, an object without a total, a negative total, and one above the
  // 32-bit limit of 2147483647.
  for (const char* body : {"not json", "{\"items\":[]}", "{\"total\":-4}", "{\"total\":99999999999}"}) {
    Script("chapA", body);
    CPictureRow* row = AddRow<CPictureRow>();
    AnnounceChapter(L"chapA");
    // The retry flag is awaited because a row's first text can already be 0, which would not show
    // that the answer was handled.
    ASSERT_TRUE(PumpUntil([&] { return row->CurrentRetry(); })) << body;
    const size_t asked = CountRequests("chapA");
    EXPECT_EQ(Text(row, L"CurCount"), L"0") << body;
    Count("chapA", 7);
    Click(row);
    ASSERT_TRUE(PumpUntil([&] { return Text(row, L"CurCount") == L"7"; })) << body;
    EXPECT_EQ(CountRequests("chapA"), asked + 1) << body;
    // A row left in the list would hear the next round's chapter too, and its request would upset
    // the count.
    m_list->Remove(row);
  }
}

TEST_F(SourceRowsTest, OnlyTheAwaitedRoundCounts) {
  Count("chapA", 5, 800);
  Count("chapB", 9);
  CPictureRow* row = AddRow<CPictureRow>();
  AnnounceChapter(L"chapA");
  // The first request must have reached the server before the chapter changes, or there would be
  // no late answer to refuse.
  ASSERT_TRUE(PumpUntil([&] { return CountRequests("chapA") == 1; }));
  AnnounceChapter(L"chapB");
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"CurCount") == L"9"; }));
  // The wait outlasts the 800 delay, so chapA's 5 has time to arrive; a label seen to leave 9 ends
  // the wait with true and fails the test.
  EXPECT_FALSE(PumpUntil([&] { return Text(row, L"CurCount") != L"9"; }, std::chrono::seconds(2)))
      << "the cancelled round's late answer counted";
}

TEST_F(SourceRowsTest, ARowGoneWhileItsAnswerRunsOnAWorkerGetsNothing) {
  Count("all", 4);
  CPictureRow* successor = nullptr;
  CPictureRow* row = nullptr;
  // Set before the row is added, so that even its first answer meets the hook. The hook runs
  // between the worker's answer and its delivery and swaps the row for a successor awaiting 8, not
  // 4.
  BeforeHandOver() = [&] {
    m_list->Remove(row);
    Count("all", 8);
    successor = AddRow<CPictureRow>();  // may well take the same address
  };
  row = AddRow<CPictureRow>();
  ASSERT_TRUE(PumpUntil([&] { return successor != nullptr && Text(successor, L"TotalCount") == L"8"; }));
  EXPECT_EQ(HandOvers(), 2);
  EXPECT_EQ(successor->TotalCount(), 8);
}

TEST_F(SourceRowsTest, SchoolCountsFailHiddenAndACurrentCountRaisesTheTotal) {
  // An object without a total fails the count, and a school row then hides the label where a cloud
  // row shows 0.
  Script("all", "{}");
  Count("chapA", 12);
  CSchoolPictureRow* row = AddRow<CSchoolPictureRow>();
  ASSERT_TRUE(PumpUntil([&] { return row->TotalRetry(); }));
  EXPECT_FALSE(Label(row, L"TotalCount")->IsVisible());
  AnnounceChapter(L"chapA");
  ASSERT_TRUE(PumpUntil([&] { return Text(row, L"TotalCount") == L"12"; }));
  // Unlike the cloud row, which keeps its stored 10 beside a shown 12, the school row stores the
  // raised total and drops its retry flag.
  EXPECT_EQ(row->TotalCount(), 12);
  EXPECT_FALSE(row->TotalRetry());
}

TEST_F(SourceRowsTest, DriveRowsAskNothingWithoutAUserAndShowZeroForAFailedCount) {
  Script("drive", "{\"code\":\"CS/ERROR\"}");
  CDrivePictureRow* nobody = AddRow<CDrivePictureRow>();
  Click(nobody);
  EXPECT_FALSE(PumpUntil([&] { return !m_server.Requests().empty(); }, std::chrono::seconds(1)))
      << "a drive without a user is nobody's";
  // Removed before the user is set, so the list request read at index 0 below can only be the
  // second row's.
  m_list->Remove(nobody);
  m_user.userId = 4711;
  CDrivePictureRow* row = AddRow<CDrivePictureRow>();
  Click(row);
  ASSERT_TRUE(PumpUntil([&] { return row->CountRetry() && row->ListTask() == 0; }));
  EXPECT_EQ(Text(row, L"TotalCount"), L"0");
  EXPECT_NE(m_server.RequestsTo("/v0.6/assets/actions/query").at(0).Query("coverage").find("User/4711"),
            std::string::npos);
}

TEST_F(SourceRowsTest, ALocalRowHandsItsRightClickToOneClickOnly) {
  auto* row = AddRow<CListLocalItem>(L"本地图片");
  row->SetCount(3);
  int clicks = 0;
  // The listeners add 1 and 10, so the sum tells them apart: 10 means the second ran once, 11 that
  // both ran, and 20 that the second ran twice.
  row->SetClickListener(DuiLib::CDelegate(this, [&](void*) { return ++clicks, true; }));
  row->SetClickListener(DuiLib::CDelegate(this, [&](void*) { return clicks += 10, true; }));
  m_manager.SendNotify(row, L"itemrclick");
  EXPECT_TRUE(row->IsRightClicked());
  Click(row);
  EXPECT_FALSE(row->IsRightClicked());
  EXPECT_EQ(clicks, 10) << "only the second listener stays";
  EXPECT_EQ(Text(row, L"TotalCount"), L"3");
}

}  // namespace
}  // namespace orva::test
