// The events Lua scripts raise to a real frame, and the course download that
// a sync starts: what is downloaded, cancelled, opened and woken.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"

#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/ppt/recording_neighbours.h"

namespace orva::test {
namespace {

using Strings = std::vector<std::string>;

// Downloads nothing: it notes the request and keeps the callbacks, so that a test plays progress
// and completion itself. A second request replaces the callbacks of the first.
class CRecordingDownloads : public ICoursewareDownloads {
 public:
  uint32_t DownloadCourseware(const std::wstring& dentryId, const std::wstring& title, SCallbacks given) override {
    calls.push_back("Download(" + WideToUtf8(dentryId) + "," + WideToUtf8(title) + ")");
    callbacks = std::move(given);
    return nextTask++;
  }
  void Cancel(uint32_t task) override { calls.push_back("Cancel(" + std::to_string(task) + ")"); }
  Strings calls;
  SCallbacks callbacks;
  // The first download gets task 7 and the next one 8, which is why the tests look for
  // "Cancel(7)".
  uint32_t nextTask = 7;
};

class LuaEventTest : public RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    SetPPTNeighbours(neighbours);
    CoursewareDownloadsSlot::Install(&downloads);
  }
  void TearDown() override {
    // The slot was given the address of a member, so it is emptied before the fixture goes.
    CoursewareDownloadsSlot::Install(nullptr);
    SetPPTNeighbours(nullptr);
    RoutingTest::TearDown();
  }
  void Sync(const std::string& dentryId) {
    frame->OnLuaEvent("lua_StartSyncCourse", R"({"dentry_id":")" + dentryId + R"(","title":"Unit 1"})");
  }

  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  CRecordingDownloads downloads;
};

TEST_F(LuaEventTest, ShowEventsDriveTheHost) {
  frame->OnLuaEvent("lua_PlayChangePage", "5");
  frame->OnLuaEvent("lua_OverPlayPPT", "");
  frame->OnLuaEvent("lua_Unknown", "1");
  EXPECT_EQ(control.calls, (Strings{"GotoSlide(5)", "EndSlideShow"}));
  frame->OnLuaEvent("lua_PlayPPT", "");
  PumpWindowMessages();
  EXPECT_EQ(FrameMessages(), Strings{"2027(19)"}) << "the show starts as the play command does";
}

TEST_F(LuaEventTest, ASyncOfTheCurrentCourseOrWithoutACourseLetsTheScriptGoOnAtOnce) {
  routed.courseId = L"c-1";
  Sync("c-1");
  frame->OnLuaEvent("lua_StartSyncCourse", R"({"title":"Unit 1"})");
  frame->OnLuaEvent("lua_StartSyncCourse", "not json");
  EXPECT_TRUE(downloads.calls.empty());
  // Three wakes, one for each way out: the course is already the current one, the identifier is
  // missing, or the text is not JSON. Without them the script would go on waiting.
  EXPECT_EQ(neighbours->Calls(), Strings(3, "Wake(lua_StartSyncCourse)"));
}

TEST_F(LuaEventTest, ASyncDownloadsTheCourseAndASecondOneCancelsTheFirst) {
  Sync("c-1");
  ASSERT_TRUE(downloads.callbacks.progress);
  // Progress comes as a fraction and is shown in percent: 0.5 becomes SetProgress(50).
  downloads.callbacks.progress(0.5);
  Sync("c-2");
  // The running task is cancelled before the new one is requested, and the order of the list
  // proves it.
  EXPECT_EQ(downloads.calls, (Strings{"Download(c-1,Unit 1)", "Cancel(7)", "Download(c-2,Unit 1)"}));
  EXPECT_EQ(routed.courseId, L"c-2");
  EXPECT_EQ(std::count(routed.calls.begin(), routed.calls.end(), "Loading.SetProgress(50)"), 1);
  EXPECT_TRUE(neighbours->Calls().empty()) << "the script waits for the course";
}

TEST_F(LuaEventTest, ADownloadedCourseIsOpenedAndItsOpenWakesTheScript) {
  Sync("c-1");
  downloads.callbacks.done(true, L"/cache/course/unit1.pptx");
  EXPECT_EQ(control.calls, Strings{"OpenPPT(/cache/course/unit1.pptx)"});
  // The script is not woken yet: the flag keeps the wait until the host reports that the open has
  // finished.
  EXPECT_EQ(frame->m_bSyncCourseWaiting, 1);
  EXPECT_EQ(routed.calls.back(), "Loading.Hide");
  EXPECT_TRUE(neighbours->Calls().empty());

  auto* opened = new CByteStream(64);
  opened->WriteInt(3);
  opened->WriteInt(1);
  opened->WriteInt(0);
  opened->WriteWString(L"/cache/course/unit1.pptx");
  // Writing has moved the position to the end, so it is set back for the reader to start at the
  // first integer.
  opened->position = 0;
  // The record is handed over with the event and the test does not delete it. Delivery is posted,
  // hence the pumping before the checks.
  BroadcastPostedEvent(event_id::kControlCommandFinished, reinterpret_cast<intptr_t>(opened), 0, 0);
  PumpWindowMessages();
  EXPECT_EQ(neighbours->Calls(), Strings{"Wake(lua_StartSyncCourse)"});
  EXPECT_EQ(frame->m_bSyncCourseWaiting, 0);
}

TEST_F(LuaEventTest, AFailedDownloadForgetsTheCourseSaysSoAndWakesTheScript) {
  Sync("c-1");
  downloads.callbacks.done(false, L"");
  EXPECT_EQ(routed.courseId, L"");
  EXPECT_EQ(LastToast(), L"同步课件失败");
  EXPECT_EQ(neighbours->Calls(), Strings{"Wake(lua_StartSyncCourse)"});
  Sync("c-3");
  // The failed task must have been forgotten, or this sync would first record "Cancel(7)" for a
  // download that has already ended.
  EXPECT_EQ(downloads.calls.back(), "Download(c-3,Unit 1)") << "nothing is left to cancel";
  EXPECT_EQ(std::count(downloads.calls.begin(), downloads.calls.end(), "Cancel(7)"), 0);
}

}  // namespace
}  // namespace orva::test
