// The chapters of the course path's teaching material, fetched from the
// loopback cloud through the real transfer engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/current/chapter_tree_fetch.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree_fetch.h"
#include "cloud/tree/chapter_tree.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "tests/cloud/current/chapter_listener.h"
#include "tests/cloud/tree/cloud_walk_fixture.h"

namespace {

using orva::test::cloudsim::Reply;

class ChapterFetch : public orva::test::CloudWalkTest {
 protected:
  // The bus needs its window and the listener its subscription before any fetch runs, or an
  // announcement would go unrecorded. The category walk then supplies the tree from which the
  // grade in a chapter's title is taken.
  void SetUp() override {
    CloudWalkTest::SetUp();
    bus->SetMainWindow(frame.Window());
    bus->Subscribe(event_id::kChapterChanged, MakeEventDelegate(&listener, &CChapterListener::OnEvent));
    // The walk that comes first: the course path into the category tree.
    CCategoryTreeFetch categories(false);
    bool found = false;
    ASSERT_TRUE(Run(categories, found, path));
    ASSERT_TRUE(found);
  }
  // The bus is a singleton while the listener and the window belong to this fixture, so both must
  // be detached before they are destroyed. The delegate is rebuilt from the same object and method
  // that were subscribed.
  void TearDown() override {
    bus->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(&listener, &CChapterListener::OnEvent));
    bus->SetMainWindow(nullptr);
    CloudWalkTest::TearDown();
  }

  // The codes run from phase to sub-edition, in the order in which the category query joins them
  // with slashes. The leading flag is false for the ordinary course path, whose query starts with
  // K12; true selects a different first segment.
  const SCoursePath path{false, Code(Lists::kPhase), Code(Lists::kGrade), Code(Lists::kSubject),
                         Code(Lists::kEdition), Code(Lists::kSubEdition)};
  CEventBus* bus = CEventBus::GetInstance();
  orva::test::CFrameStandIn frame;
  CChapterListener listener;
};

TEST_F(ChapterFetch, ChaptersOfTheTeachingMaterialAreInstalledCachedAndAnnounced) {
  CChapterTreeFetch fetch;
  bool installed = false;
  // The return value and the installed flag say different things: a fetch that is refused still
  // makes Run return true, and the flag alone tells whether a new tree was taken.
  ASSERT_TRUE(Run(fetch, installed, path, Code(Lists::kSectionOne)));
  ASSERT_TRUE(installed);
  EXPECT_EQ(GetCurrentBookGuid(), Code(Lists::kBook));
  const CChapterTree* tree = GetChapterTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->FindNodeByGuid(Code(Lists::kSectionOne)), nullptr);
  EXPECT_EQ(tree->FindNodeByGuid(Code(Lists::kSectionOne))->parent->guid, Code(Lists::kChapterOne));

  ASSERT_EQ(listener.announcements.size(), 1u);
  EXPECT_EQ(listener.announcements[0].guid, Code(Lists::kSectionOne));
  EXPECT_EQ(listener.announcements[0].title, L"七年级-第一节 细胞的结构");  // grade of the fetched path first
  EXPECT_EQ(listener.announcements[0].flag, 0);
  EXPECT_EQ(GetCurrentChapterGuid(), Code(Lists::kSectionOne));

  // A separate tree object is loaded, so the chapters found in it can come from the cache file
  // alone and not from the installed tree.
  CChapterTree cached;
  ASSERT_TRUE(cached.LoadCache());
  EXPECT_NE(cached.FindNodeByGuid(Code(Lists::kChapterTwo)), nullptr);
  const auto material = m_server.RequestsTo("/v0.6/teachingmaterials/actions/query").at(0);
  EXPECT_EQ(material.Query("category"), "K12/$ON030000/$ON030100/$SB0700/$E004000/$E004001");
  // The path contains the book's id, which is known from the teaching material's answer, so the
  // chapters request has to follow that query. Exactly one is expected.
  EXPECT_EQ(m_server.RequestsTo(std::string("/v0.6/teachingmaterials/") + Lists::kBook + "/chapters/none/subitems").size(),
            1u);
}

TEST_F(ChapterFetch, AContentSourcePathAsksItsOwnMaterialsAndKeepsTheCurrentChapter) {
  // Set ahead of the fetch so that the later announcement can be traced to this chapter. The list
  // is cleared next, so the single entry expected below belongs to the fetch.
  SetCurrentChapter(Code(Lists::kChapterTwo), L"", 0);
  listener.announcements.clear();
  const SCoursePath design{true, L"$ON060000", L"$ON060100", L"$SB6001", L"$E600000", L"$E600001"};
  CChapterTreeFetch fetch;
  bool installed = false;
  ASSERT_TRUE(Run(fetch, installed, design, L""));
  ASSERT_TRUE(installed);
  EXPECT_EQ(m_server.RequestsTo("/v0.6/teachingmaterials/actions/query").at(0).Query("category"),
            "Vexa/$ON060000/$ON060100/$SB6001/$E600000/$E600001");
  ASSERT_EQ(listener.announcements.size(), 1u);
  EXPECT_EQ(listener.announcements[0].guid, Code(Lists::kChapterTwo));
  EXPECT_EQ(listener.announcements[0].title, L"第二章 显微镜");  // the walked tree does not hold this path
}

TEST_F(ChapterFetch, RefusedOrFailedAnswersKeepTheInstalledTreeItsCacheAndTheChapter) {
  CChapterTreeFetch fetch;
  bool installed = false;
  // A successful fetch comes first, because the cases below need an installed tree, a cache file
  // and a current chapter that a failure could spoil.
  ASSERT_TRUE(Run(fetch, installed, path, Code(Lists::kSectionOne)));
  ASSERT_TRUE(installed);
  const CChapterTree* before = GetChapterTree();
  const std::string cache = FileBytes(CChapterTree::CachePath());
  listener.announcements.clear();

  const std::string chapters = std::string("/v0.6/teachingmaterials/") + Lists::kBook + "/chapters/none/subitems";
  // Each case names the route it spoils and the log text it must leave. The four texts differ, so
  // a line logged by an earlier case cannot satisfy a later one.
  struct SCase {
    const char* what;
    std::string route;
    Reply reply;
    const char* logged;
  };
  // The failures hit both stages, two at the chapters request and two at the material query before
  // it. In the last one the body promises 4096 bytes but is cut after 10, so the transfer itself
  // fails and there is no answer to judge; the expected text stops before the code, whose value is
  // left open.
  const SCase cases[] = {
      {"chapters refused", chapters, Reply::Json(R"({"code":"LC/NOT_FOUND"})", 404),
       "chapters: the platform refused the request: LC/NOT_FOUND"},
      {"chapters empty", chapters, Reply::Json(R"({"total":0,"items":[]})"),
       "the chapters were not accepted"},
      {"no teaching material", "/v0.6/teachingmaterials/actions/query", Reply::Json(R"({"total":0,"items":[]})"),
       "no teaching material was accepted"},
      {"material cut off", "/v0.6/teachingmaterials/actions/query", Reply::Json(std::string(4096, ' ')).CutAfter(10),
       "teaching material: the request failed with transfer code"},
  };
  for (const SCase& c : cases) {
    m_server.Script("GET", c.route, c.reply);
    // Asks for chapter two while section one is current, so a failed fetch that moved the chapter
    // anyway would show up. The same fetch object is reused, so it must also be able to run again
    // after a failure.
    ASSERT_TRUE(Run(fetch, installed, path, Code(Lists::kChapterTwo))) << c.what;
    EXPECT_FALSE(installed) << c.what;
    EXPECT_EQ(GetChapterTree(), before) << c.what;
    // The pointer comparison alone would miss a tree emptied or refilled in place, so a known node
    // is looked up in it as well.
    EXPECT_NE(before->FindNodeByGuid(Code(Lists::kSectionOne)), nullptr) << c.what;
    EXPECT_EQ(FileBytes(CChapterTree::CachePath()), cache) << c.what;
    EXPECT_EQ(GetCurrentChapterGuid(), Code(Lists::kSectionOne)) << c.what;
    EXPECT_TRUE(listener.announcements.empty()) << c.what;
    EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.what;
  }
}

}  // namespace
