// A course synchronisation that a script asks of a real frame, end to end
// against the loopback cloud through the real transfer engines: the course is
// downloaded into the cache and opened, the host's open answer lets the script
// go on, and once the teacher's save has closed it the saved file is uploaded
// under a visitor session and its new id is raised to the scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/frame/routing/cloud_course_uploads.h"
#include "tests/app/frame/routing/cloud_routing_fixture.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/search_module.h"

namespace orva::test {
namespace {

using Strings = std::vector<std::string>;

class CourseSyncCloudTest : public CloudRoutingTest {
 protected:
  void SetUp() override {
    CloudRoutingTest::SetUp();
    CourseUploadsSlot::Install(&uploads);
    SetPPTNeighbours(neighbours);
    // The frame's start-up asks the host for a new document, which a host never
    // embedded turns away by hiding the splash on its control worker; that
    // happens before the sync, not at some moment during it.
    ASSERT_TRUE(PumpMessagesUntil([&] {
      const Strings calls = neighbours->Calls();
      return std::find(calls.begin(), calls.end(), "HideSplash") != calls.end();
    })) << "the start-up's new document never reached the host";
    neighbours->Clear();
    control.hostReady = true;
    course = store->Put("/courses/Unit 1.pptx", "the deck as the cloud holds it");
  }
  void TearDown() override {
    SetPPTNeighbours(nullptr);
    CourseUploadsSlot::Install(nullptr);
    CloudRoutingTest::TearDown();
  }
  void Sync(const std::string& dentryId) {
    frame->OnLuaEvent("lua_StartSyncCourse", R"({"dentry_id":")" + dentryId + R"(","title":"Unit 1.pptx"})");
  }
  bool Routed(const std::string& call) const {
    return std::find(routed.calls.begin(), routed.calls.end(), call) != routed.calls.end();
  }
  std::wstring OpenedPath() const {
    for (const std::string& call : control.calls) {
      if (call.rfind("OpenPPT(", 0) == 0) return Utf8ToWide(call.substr(8, call.size() - 9));
    }
    return {};
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  CCloudCourseUploads uploads;
  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  std::shared_ptr<cloudsim::ContentStore> store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::ContentModule& content = server.AddModule<cloudsim::ContentModule>(store);
  cloudsim::SearchModule& search = server.AddModule<cloudsim::SearchModule>(store);
  cloudsim::StoredEntry course;
};

TEST_F(CourseSyncCloudTest, ACourseIsDownloadedOpenedSavedUploadedAndItsNewIdReachesTheScripts) {
  Sync(course.dentryId);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !OpenedPath().empty(); }, 30000)) << "the course was never opened";
  const std::wstring opened = OpenedPath();
  EXPECT_EQ(Read(opened), course.bytes) << "the cache holds the course as the cloud does";
  EXPECT_EQ(std::filesystem::path(opened).filename(), "Unit 1.pptx");
  EXPECT_EQ(routed.courseId, Utf8ToWide(course.dentryId));
  EXPECT_TRUE(Routed("Loading.Hide"));
  EXPECT_TRUE(neighbours->Calls().empty()) << "the script waits until the host has opened the course";

  PostResult({3, 1, 0, opened});
  EXPECT_EQ(neighbours->Calls(), Strings{"Wake(lua_StartSyncCourse)"});
  EXPECT_EQ(frame->m_bSyncCourseWaiting, 0);

  // The teacher's lesson changed the deck; its save and close hands the sync on.
  std::ofstream(std::filesystem::path(opened), std::ios::binary | std::ios::trunc) << "the deck after the lesson";
  routed.calls.clear();
  control.calls.clear();
  PostSaveAndCloseAnswer(1, 56, opened);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Routed("Loading.Hide"); }, 30000)) << "the upload never ended";
  std::string newId;
  for (const std::string& call : routed.calls) {
    if (call.rfind("Lua.SetCurrentCourseId(", 0) == 0) newId = call.substr(23, call.size() - 24);
  }
  const auto uploaded = store->ById(newId);
  ASSERT_TRUE(uploaded.has_value()) << "the scripts heard of no stored course: " << newId;
  EXPECT_EQ(cloudsim::ContentStore::FolderOf(uploaded->path), "/ppt_message/ppt") << "the session's folder";
  EXPECT_EQ(uploaded->bytes, "the deck after the lesson");
  EXPECT_NE(uploaded->dentryId, course.dentryId);
  EXPECT_TRUE(Routed(R"(Lua.Event(lua_StartSyncCourse,{"dentry_id":")" + uploaded->dentryId +
                     R"(","title":"Unit 1.pptx"}))"));
  EXPECT_EQ(control.calls, Strings{"Play"}) << "the show starts again with the host ready";
  EXPECT_EQ(LastToast(), L"");
}

TEST_F(CourseSyncCloudTest, ACourseTheCloudDoesNotHoldFailsTheSyncAndLetsTheScriptGoOn) {
  Sync("no-such-course");
  ASSERT_TRUE(PumpMessagesUntil([&] { return !neighbours->Calls().empty(); }, 30000));
  EXPECT_EQ(neighbours->Calls(), Strings{"Wake(lua_StartSyncCourse)"});
  EXPECT_EQ(routed.courseId, L"") << "a failed sync leaves no current course";
  EXPECT_EQ(LastToast(), L"同步课件失败");
  EXPECT_TRUE(OpenedPath().empty());
}

TEST_F(CourseSyncCloudTest, ASecondSyncCancelsTheFirstDownloadAndOpensOnlyItsOwnCourse) {
  const cloudsim::StoredEntry second = store->Put("/courses/Unit 2.pptx", "the second deck");
  Sync(course.dentryId);
  Sync(second.dentryId);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !OpenedPath().empty(); }, 30000));
  // Whatever the first download still reports arrives by now, and must open nothing.
  PumpWindowMessages();
  EXPECT_EQ(Read(OpenedPath()), "the second deck");
  EXPECT_EQ(std::count_if(control.calls.begin(), control.calls.end(),
                          [](const std::string& call) { return call.rfind("OpenPPT(", 0) == 0; }),
            1);
  EXPECT_EQ(routed.courseId, Utf8ToWide(second.dentryId));
}

}  // namespace
}  // namespace orva::test
