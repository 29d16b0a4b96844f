// A course link run to its end by the loading mask: the courseware's address
// and title asked of the loopback platform, the file downloaded into the
// course cache under the courseware's id, named after its title and handed to
// the main window with copy-data 1001; a link while one runs is dropped, a
// title with a folder in it leaves the downloaded name, and an answer that is
// no JSON leaves the mask idle. Beside the course, the teacher's saved course
// selection becomes the program's, unless its chapter is current already.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "account/login/login_settings.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/category_tree_fetch.h"
#include "cloud/platform_host_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "resource/upload/courselink/progress_loading_ui.h"
#include "tests/resource/upload/upload_windows_fixture.h"
#include "tests/support/cloudsim/chapter_service_module.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {
namespace {

using Lists = cloudsim::ResourceListsModule;

class CourseLoadingTest : public UploadWindowsTest {
 protected:
  void SetUp() override {
    UploadWindowsTest::SetUp();
    PlatformHosts().cdnCsHost = ServerHost();
    CZVCloudFileManager::GetInstance()->Initialize(m_engine.get());
    CZVCloudFileManager::GetInstance()->SetNotifyWindow(ReplyWindow());
  }
  void TearDown() override {
    CZVCloudFileManager::GetInstance()->CancelAllDownloads();
    CZVCloudFileManager::GetInstance()->SetNotifyWindow(nullptr);
    CZVCloudFileManager::GetInstance()->Initialize(nullptr);
    UploadWindowsTest::TearDown();
  }
  // A courseware of the platform whose source file the content service holds.
  void HoldCourse(const std::string& id, const std::string& title, const std::string& bytes) {
    m_store->Put("/edu/" + id + ".pptx", bytes);
    Json::Value document;
    document["identifier"] = id;
    document["title"] = title;
    document["tech_info"]["source"]["location"] = "${ref-path}/edu/" + id + ".pptx";
    m_lifecycle.AddResource("coursewares", id, document);
  }
  static std::wstring Link(const std::string& id) {
    return Utf8ToWide("pavlet:id=" + id + ",sec=s,mode=play,frm=Orvane");
  }
  std::filesystem::path CourseFolder(const std::string& id) const {
    return std::filesystem::path(WideToUtf8(GetZVCloudDirectory())) / "Course" / id;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  bool RunsToIdle(CProgressLoadingUI& window) {
    return PumpUntil([&] { return !window.Busy(); });
  }
};

TEST_F(CourseLoadingTest, ALinkOpensTheCoursewareNamedAfterItsTitle) {
  const std::string bytes(70000, 'c');
  HoldCourse("cw-7", "Lesson 7", bytes);
  std::filesystem::create_directories(CourseFolder("cw-7"));
  std::ofstream(CourseFolder("cw-7") / "stale.pptx") << "old";
  CProgressLoadingUI window;
  window.ShowWindow(true, false);
  ASSERT_TRUE(IsWindowVisible(window.GetHWND()));
  RECT mask{};
  GetWindowRect(window.GetHWND(), &mask);
  EXPECT_EQ(mask.right - mask.left, 1024);  // over the whole main window
  EXPECT_EQ(mask.bottom - mask.top, 700);
  EXPECT_TRUE(window.AcceptOrvaneLink(Link("cw-7")));
  EXPECT_FALSE(std::filesystem::exists(CourseFolder("cw-7") / "stale.pptx"));
  EXPECT_TRUE(window.Busy());
  EXPECT_TRUE(window.AcceptOrvaneLink(Link("cw-8")));  // dropped while the first runs
  EXPECT_EQ(window.Link().courseId, L"cw-7");
  ASSERT_TRUE(RunsToIdle(window));

  const auto asked = m_server.RequestsTo("/v0.6/coursewares/cw-7/downloadurl");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Query("uid"), "42");
  EXPECT_EQ(asked[0].Query("key"), "source");
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/cw-7").size(), 1u);
  EXPECT_TRUE(m_server.RequestsTo("/v0.6/coursewares/cw-8/downloadurl").empty());
  const std::filesystem::path opened = CourseFolder("cw-7") / "Lesson 7.pptx";
  ASSERT_EQ(MainWindowNotes().opened.size(), 1u);
  EXPECT_EQ(MainWindowNotes().opened[0], Utf8ToWide(opened.string()));
  EXPECT_EQ(Read(opened), bytes);
  EXPECT_FALSE(std::filesystem::exists(CourseFolder("cw-7") / "cw-7.pptx"));
  EXPECT_FALSE(IsWindowVisible(window.GetHWND()));
}

TEST_F(CourseLoadingTest, ATitleWithAFolderInItKeepsTheDownloadedName) {
  HoldCourse("cw-5", "../Lesson 5", "deck");
  CProgressLoadingUI window;
  ASSERT_TRUE(window.AcceptOrvaneLink(Link("cw-5")));
  ASSERT_TRUE(RunsToIdle(window));
  ASSERT_EQ(MainWindowNotes().opened.size(), 1u);
  EXPECT_EQ(MainWindowNotes().opened[0], Utf8ToWide((CourseFolder("cw-5") / "cw-5.pptx").string()));
  EXPECT_FALSE(std::filesystem::exists(CourseFolder("cw-5").parent_path() / "Lesson 5.pptx"));
}

TEST_F(CourseLoadingTest, AnAnswerThatIsNoJsonLeavesTheMaskIdle) {
  struct Case {
    const char* what;
    const char* path;
  } cases[] = {
      {"the address", "/v0.6/coursewares/cw-3/downloadurl"},
      {"the courseware", "/v0.6/coursewares/cw-3"},
  };
  HoldCourse("cw-3", "Lesson 3", "deck");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainWindowNotes().opened.clear();
    m_server.Script("GET", c.path, cloudsim::Reply::Json("<html>busy</html>"));
    CProgressLoadingUI window;
    ASSERT_TRUE(window.AcceptOrvaneLink(Link("cw-3")));
    ASSERT_TRUE(RunsToIdle(window));
    EXPECT_TRUE(MainWindowNotes().opened.empty());
    EXPECT_TRUE(window.AcceptOrvaneLink(Link("cw-3")));  // idle again: a new link runs
    EXPECT_TRUE(window.Busy());
    ASSERT_TRUE(RunsToIdle(window));
    EXPECT_EQ(MainWindowNotes().opened.size(), 1u);
  }
}

// The catalogue's platform and the chapter service beside the course's; the category tree holds the phases.
class SavedSelectionTest : public CourseLoadingTest {
 protected:
  void SetUp() override {
    CourseLoadingTest::SetUp();
    GetAppSettings()->WriteString(setting::kChapterHost, ServerHost());
    GetAppSettings()->WriteString(setting::kCourseRecord, L"K/G/S/E/X");
    GetAppSettings()->WriteString(setting::kGradeText, L"before");
    CCategoryTree::GetInstance()->ParseRelations("[]", false);
    CCategoryTreeFetch roots(false);
    bool finished = false;
    roots.Start({false, Utf8ToWide(Lists::kPhase), L"", L"", L"", L""}, [&](bool) { finished = true; });
    ASSERT_TRUE(PumpUntil([&] { return finished; }));
    HoldCourse("cw-1", "Lesson 1", "deck");
  }
  void RunLink() {
    CProgressLoadingUI window;
    ASSERT_TRUE(window.AcceptOrvaneLink(Link("cw-1")));
    ASSERT_TRUE(RunsToIdle(window));
    ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo(cloudsim::ChapterServiceModule::kPath).empty(); }));
  }
  size_t Asked(const std::string& path) const { return m_server.RequestsTo(path).size(); }

  Lists& m_lists = m_server.AddModule<Lists>();
  cloudsim::ChapterServiceModule& m_chapterService = m_server.AddModule<cloudsim::ChapterServiceModule>();
};

TEST_F(SavedSelectionTest, TheSavedSelectionBecomesTheProgramsBesideTheCourse) {
  const std::wstring chapter = Utf8ToWide(Lists::kChapterTwo);
  CProgressLoadingUI window;
  ASSERT_TRUE(window.AcceptOrvaneLink(Link("cw-1")));
  ASSERT_TRUE(PumpUntil([&] { return GetCurrentChapterGuid() == chapter && !window.Busy(); }));
  EXPECT_EQ(window.Link().secondValue, chapter);
  const auto asked = m_server.RequestsTo(cloudsim::ChapterServiceModule::kPath);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Query("account"), "42");
  EXPECT_EQ(Asked("/v0.6/teachingmaterials/" + std::string(Lists::kBook) + "/chapters/none/subitems"), 1u);
  const std::string record = cloudsim::ChapterServiceModule::CatalogueSelection();
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kCourseRecord),
            Utf8ToWide(record.substr(0, record.find("/" + std::string(Lists::kChapterTwo)))));
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kGradeText), L"Grade 7");
  EXPECT_EQ(CCategoryTree::GetInstance()->GetGradeCode(), Utf8ToWide(Lists::kGrade));
  EXPECT_EQ(MainWindowNotes().opened.size(), 1u);  // the course opened all the same
}

TEST_F(SavedSelectionTest, ASelectionWhoseChapterIsCurrentIsNotAppliedAgain) {
  SetCurrentChapter(Utf8ToWide(Lists::kChapterTwo), L"", 0);
  RunLink();
  PumpUntil([] { return false; }, std::chrono::seconds(1));  // the levels' walk settles
  EXPECT_EQ(Asked("/v0.6/teachingmaterials/" + std::string(Lists::kBook) + "/chapters/none/subitems"), 0u);
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kCourseRecord), L"K/G/S/E/X");
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kGradeText), L"before");
}

TEST_F(SavedSelectionTest, AnUnusableRecordRestoresNothing) {
  struct Case {
    const char* what;
    std::string chapter;
  } cases[] = {
      {"an empty second part", std::string(Lists::kPhase) + "//a/b/c/d/e"},
      {"six parts", std::string(Lists::kPhase) + "/a/b/c/d/e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_server.ClearRequests();
    m_chapterService.SetSelection("42", c.chapter);
    RunLink();
    EXPECT_EQ(Asked("/v0.6/categories/relations"), 0u);
    EXPECT_EQ(Asked("/v0.6/teachingmaterials/actions/query"), 0u);
    EXPECT_EQ(GetAppSettings()->ReadString(setting::kCourseRecord), L"K/G/S/E/X");
    EXPECT_EQ(GetCurrentChapterGuid(), L"c2");
  }
}

TEST_F(CourseLoadingTest, TheSizeCountsSixtyFourBitsAndStopsAtAGigabyte) {
  EXPECT_EQ(CourseSizeText(999), L"999.00 B");
  EXPECT_EQ(CourseSizeText(2048), L"2.00 KB");
  EXPECT_EQ(CourseSizeText(5u * 1048576u), L"5.00 MB");
  EXPECT_EQ(CourseSizeText(999999999ull), L"953.67 MB");
  EXPECT_EQ(CourseSizeText(1000000000ull), L"");
  EXPECT_EQ(CourseSizeText(5000000000ull), L"");
}

}  // namespace
}  // namespace orva::test
