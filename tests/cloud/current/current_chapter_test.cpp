#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/ui_language.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "tests/cloud/current/chapter_listener.h"
#include "tests/core/ui_pump.h"
#include "tests/support/program_folder.h"

namespace {

// Material M: chapter c1 (sections c11, c12 with sub-section c121), chapter c2 (leaf), chapter c3 (section c31).
const std::string kChapters =
    R"js({"total":7,"items":[{"teaching_material":"M","title":"C1","identifier":"c1","parent":"M"},)js"
    R"js({"title":"C11","identifier":"c11","parent":"c1"},{"title":"C12","identifier":"c12","parent":"c1"},)js"
    R"js({"title":"C121","identifier":"c121","parent":"c12"},{"title":"C2","identifier":"c2","parent":"M"},)js"
    R"js({"title":"C3","identifier":"c3","parent":"M"},{"title":"C31","identifier":"c31","parent":"c3"}]})js";

// Phase p, grade g (titled with text 116013), subject s, edition e.
const std::string kRelations =
    R"js([{"level":1,"items":[{"identifier":"p","target":{"title":"P","zv_code":"p"},"level_items":[)js"
    R"js({"identifier":"g","target":{"title":"old grade","zv_code":"g"}}]}]},)js"
    R"js({"level":2,"items":[{"identifier":"s","target":{"title":"S","zv_code":"s"}}]},)js"
    R"js({"level":3,"items":[{"identifier":"e","target":{"title":"E","zv_code":"e"}}]}])js";

class CurrentChapter : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    SetInterfaceTextSource([](int id) {
      return id == 116013 ? std::wstring(L"old grade") : id == 116012 ? L"grades 1-2" : L"t" + std::to_wstring(id);
    });
    bus->SetMainWindow(frame.Window());
    bus->Subscribe(event_id::kChapterChanged, MakeEventDelegate(&listener, &CChapterListener::OnEvent));
    ASSERT_EQ(chapters.ParseChapters(kChapters), 1);
    ReplaceChapterTree(&chapters);
    CCategoryTree* categories = CCategoryTree::GetInstance();
    ASSERT_TRUE(categories->ParseRelations(kRelations, false));
    // The selection outlives a test run in the same process: start without one.
    for (auto setter : {&CCategoryTree::SetPhaseCode, &CCategoryTree::SetGradeCode, &CCategoryTree::SetSubjectCode,
                        &CCategoryTree::SetEditionCode, &CCategoryTree::SetSubEditionCode}) {
      (categories->*setter)(L"");
    }
  }
  void TearDown() override {
    bus->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(&listener, &CChapterListener::OnEvent));
    bus->SetMainWindow(nullptr);
    SetInterfaceTextSource(nullptr);
    ProgramFolderTest::TearDown();
  }
  static std::wstring StoredChapter() {
    return CProfileFile(ProgramPath(L"Setting\\Config.ini")).GetString(L"config", L"ChapterGuid", L"");
  }
  static void WriteCourseRecord(const std::wstring& record) {
    CProfileFile(ProgramPath(L"Setting\\Config.ini")).WriteString(L"config", L"CourseRecord", record);
  }

  CEventBus* bus = CEventBus::GetInstance();
  orva::test::CFrameStandIn frame;
  CChapterListener listener;
  CChapterTree chapters;
};

TEST_F(CurrentChapter, ChosenChapterIsStoredAndAnnouncedWithItsGradePrefix) {
  WriteCourseRecord(L"K12/p/g/s/e/x");
  ASSERT_TRUE(SetCurrentChapter(L"c2", L"C2", 1));
  ASSERT_EQ(listener.announcements.size(), 1u);
  EXPECT_EQ(listener.announcements[0].guid, L"c2");
  EXPECT_EQ(listener.announcements[0].title, L"grades 1-2-C2");
  EXPECT_EQ(listener.announcements[0].flag, 1);
  EXPECT_EQ(listener.currentSeen, L"c2");
  EXPECT_EQ(StoredChapter(), L"c2");
  EXPECT_FALSE(IsVexaSource());
  EXPECT_EQ(CCategoryTree::GetInstance()->GetSubEditionCode(), L"x");
}

TEST_F(CurrentChapter, UnknownChapterIsStoredButNotAnnounced) {
  EXPECT_FALSE(SetCurrentChapter(L"nowhere", L"N", 0));
  EXPECT_EQ(GetCurrentChapterGuid(), L"nowhere");
  EXPECT_EQ(StoredChapter(), L"nowhere");
  EXPECT_TRUE(listener.announcements.empty());
  EXPECT_EQ(GetCurrentChapterTitle(), L"");
  int first = 0;
  int last = 0;
  EXPECT_FALSE(GetChapterNavigationState(first, last));
  EXPECT_EQ(first + last, 2);
}

TEST_F(CurrentChapter, UnparsableCourseRecordGivesThePlainTitle) {
  for (const std::wstring& record : std::vector<std::wstring>{L"", L"a/b", L"a//c/d/e", L"Vexa/" + std::wstring(259, L'p') + L"/g/s/e/x"}) {
    WriteCourseRecord(record);
    listener.announcements.clear();
    ASSERT_TRUE(SetCurrentChapter(L"c2", L"C2", 0));
    EXPECT_EQ(listener.announcements.at(0).title, L"C2");
  }
  WriteCourseRecord(L"Vexa/p/g/s/e/x");
  ASSERT_TRUE(SetCurrentChapter(L"c2", L"C2", 0));
  EXPECT_TRUE(IsVexaSource());
}

TEST_F(CurrentChapter, NavigationWalksLeavesInReadingOrderAndEndsAtTheRoot) {
  ASSERT_TRUE(SetCurrentChapter(L"c2", L"C2", 0));
  EXPECT_EQ(SelectPreviousChapter(), L"C121");  // down through every level of the previous chapter
  EXPECT_EQ(SelectPreviousChapter(), L"C11");
  int first = 0;
  int last = 0;
  ASSERT_TRUE(GetChapterNavigationState(first, last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(SelectNextChapter(), L"C121");
  EXPECT_EQ(SelectNextChapter(), L"C2");
  EXPECT_EQ(SelectNextChapter(), L"C31");
  ASSERT_TRUE(GetChapterNavigationState(first, last));
  EXPECT_EQ(last, 1);
  EXPECT_EQ(SelectNextChapter(), L"");  // past the end: the material itself
  EXPECT_EQ(GetCurrentChapterGuid(), L"M");
  EXPECT_EQ(SelectNextChapter(), L"");  // and no further
  EXPECT_EQ(GetCurrentChapterGuid(), L"M");
  for (const SAnnouncement& announcement : listener.announcements) {
    EXPECT_EQ(announcement.flag, 0);
  }
}

TEST_F(CurrentChapter, StartUpRestoresBookAndChapterFromTheCaches) {
  SetCurrentBook(L"M", L"Material");
  ASSERT_TRUE(SetCurrentChapter(L"c31", L"C31", 0));
  ASSERT_TRUE(SaveCategoryAndChapterCaches());
  CChapterTree fresh;
  ReplaceChapterTree(&fresh);
  EXPECT_EQ(chapters.Root(), nullptr);  // the replaced tree was emptied
  listener.announcements.clear();
  ASSERT_TRUE(LoadCategoryAndChapterCaches());
  EXPECT_EQ(GetCurrentBookGuid(), L"M");
  ASSERT_EQ(listener.announcements.size(), 1u);
  EXPECT_EQ(listener.announcements[0].guid, L"c31");
  EXPECT_EQ(GetCurrentChapterTitle(), L"C31");
  ReplaceChapterTree(&chapters);
  ASSERT_TRUE(DeleteCategoryCache());
  EXPECT_FALSE(LoadCategoryAndChapterCaches());  // a fetch of the category tree is due
}

}  // namespace
