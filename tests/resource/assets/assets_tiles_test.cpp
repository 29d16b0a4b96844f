// The tile families against the loopback cloud: the queries they send, their
// paging at the limits of a page, the drive's and the school's coverage, and
// what the chapter and login events change.
#include <gtest/gtest.h>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/settings/app_settings.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/content_source_request.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "platform/dui/label_ui.h"
#include "tests/resource/assets/assets_fixture.h"
#include "tests/support/cloudsim/vexa_lessons_module.h"

namespace orva::test {
namespace {

class AssetsTilesTest : public AssetsTest {
 protected:
  std::vector<cloudsim::RecordedRequest> Sent(const char* path) const { return m_server.RequestsTo(path); }
  // Serves answers until the tile's grid stops loading (first page) or its next page has come.
  bool Loaded(CAssetsItem* tile) {
    return ServeUntil([&] { return !tile->GetOwnerGrid()->loading->IsVisible(); });
  }
  bool PageLoaded(CPagedAssetsItem* tile) {
    return ServeUntil([&] { return !tile->IsNextPagePending(); });
  }
  static int Cards(CAssetsItem* tile) { return static_cast<int>(CardKinds(*tile->GetOwnerGrid()).size()); }
  static bool HasMoreBox(CAssetsItem* tile) { return tile->GetOwnerGrid()->content->MoreContainer() != nullptr; }
  static std::wstring CountText(CAssetsItem* tile) { return tile->CountLabel()->GetText().GetData(); }
};

struct SQueryCase {
  const char* what;
  EAssetsTile tile;
  EAssetsGrid grid;
  const char* path;
  bool nextPage;
  std::string target;
};

TEST_F(AssetsTilesTest, EveryTileAsksItsQueryAsTheCloudRecordsIt) {
  SignIn(42, 7);
  SetCurrentBook(L"B", L"Book");
  m_lists.AddSized({"flash", "G", "Org/zv/", 31, {}, {}, {}});
  const SQueryCase cases[] = {
      {"Flash page 1", EAssetsTile::kFlash, EAssetsGrid::kFlash, kAssets, false,
       "/v0.6/assets/actions/query?words&limit=(0,30)&include=TI&category=$RA0104&relation=chapters/G/ASSOCIATE&coverage=Org/zv/"},
      {"Flash page 2", EAssetsTile::kFlash, EAssetsGrid::kFlash, kAssets, true,
       "/v0.6/assets/actions/query?words&limit=(30,30)&include=TI&category=$RA0104&relation=chapters/G/ASSOCIATE&coverage=Org/zv/"},
      {"video", EAssetsTile::kVideo, EAssetsGrid::kVideo, kAssets, false,
       "/v0.6/assets/actions/query?words&limit=(0,30)&include=TI&category=$RA0103&category_exclude=$F030043&relation=chapters/G/ASSOCIATE&coverage=Org/zv/"},
      {"audio", EAssetsTile::kVolume, EAssetsGrid::kVolume, kAssets, false,
       "/v0.6/assets/actions/query?words&limit=(0,30)&include=TI&category=$RA0102&category_exclude=$F020004&relation=chapters/G/ASSOCIATE&coverage=Org/zv/"},
      {"drive of user 42", EAssetsTile::kKobbinImage, EAssetsGrid::kImage, kAssets, false,
       "/v0.6/assets/actions/query?words&limit=(0,500)&include=TI,CG,LC&category=$RA0101&relation&coverage=User/42/"},
      {"school 7", EAssetsTile::kSchoolImage, EAssetsGrid::kImage, kAssets, false,
       "/v0.6/assets/actions/query?words&limit=(0,500)&include=TI,CG,LC&category=$RA0101&relation=chapters/G/ASSOCIATE&coverage=Org/7/"},
      {"courseware", EAssetsTile::kCloudCourse, EAssetsGrid::kCloudCourse, kCoursewares, false,
       "/v0.6/coursewares/actions/query?words&limit=(0,10)&include=TI,LC&category&relation=chapters/G/ASSOCIATE&coverage=Org/zv/&category=$F010003&category=$F060005&category=$F010004"},
      {"e-book", EAssetsTile::kCloudEBook, EAssetsGrid::kCloudEBook, kEBooks, false,
       "/v0.6/ebooks/actions/query?words&limit=(0,30)&include=TI,CG,LC&relation=teachingmaterials/B/ASSOCIATE&coverage=Org/zv/"},
      {"VR course", EAssetsTile::kCloudVRCourse, EAssetsGrid::kCloudVRCourse, kCoursewares, false,
       "/v0.6/coursewares/actions/query?words&limit=(0,30)&include=TI,LC&coverage=Org/zv/&relation&category=$RT0101"},
      {"VR resource", EAssetsTile::kCloudVRResource, EAssetsGrid::kCloudVRResource, kAssets, false,
       "/v0.6/assets/actions/query?words&limit=(0,10)&include=TI,LC&category=$RT0400%20and%20$F070004&category=$RT0402&category=$RT0403&relation&coverage=Org/zv/&orderby=viplevel%20desc"},
  };
  for (const SQueryCase& row : cases) {
    SCOPED_TRACE(row.what);
    m_server.ClearRequests();
    CAssetsItem* tile = AddTile(row.tile, row.grid);
    AnnounceChapter(L"G");
    tile->Reload(true);
    ASSERT_TRUE(Loaded(tile));
    if (row.nextPage) {
      auto* paged = dynamic_cast<CPagedAssetsItem*>(tile);
      ASSERT_NE(paged, nullptr);
      paged->RequestNextPage();
      ASSERT_TRUE(PageLoaded(paged));
    }
    const std::vector<cloudsim::RecordedRequest> sent = Sent(row.path);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().target, row.target);
  }
}

TEST_F(AssetsTilesTest, LessonsAreAskedOfTheContentSourceWhileItIsTheCourseSource) {
  auto& lessons = m_server.AddModule<cloudsim::VexaLessonsModule>();
  for (int i = 0; i < 201; ++i) {
    cloudsim::VexaLesson lesson;
    lesson.title = "lesson " + std::to_string(i);
    lesson.chapter = "G";
    lesson.controller = "lessons_textbook";
    lessons.AddLesson(lesson);
  }
  UseContentSource(true);
  auto* tile = AddTile<CPagedAssetsItem>(EAssetsTile::kCloudCourse, EAssetsGrid::kCloudCourse);
  tile->Reload(true);
  ASSERT_TRUE(Loaded(tile));
  EXPECT_EQ(Cards(tile), 200);
  EXPECT_EQ(CardKinds(*tile->GetOwnerGrid()).front(), 31);
  ASSERT_TRUE(HasMoreBox(tile));
  tile->RequestNextPage();
  ASSERT_TRUE(PageLoaded(tile));
  EXPECT_EQ(Cards(tile), 201);
  EXPECT_FALSE(HasMoreBox(tile));
  const std::vector<cloudsim::RecordedRequest> sent = Sent(kLessons);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].target, "/index.php?c=lessons_textbook&a=index&chapter_id=G&start=0&count=200");
  EXPECT_EQ(sent[1].target, "/index.php?c=lessons_textbook&a=index&chapter_id=G&start=200&count=200");
  EXPECT_EQ(lessons.CredentialedRequests(), 0);
}

struct SPagingCase {
  EAssetsTile tile;
  EAssetsGrid grid;
  const char* kind;
  std::string chapter;
  int total;
  int firstPage;
  bool moreAfterFirst;
};

TEST_F(AssetsTilesTest, AMoreBoxFollowsTheFirstPageOnlyWhileTheTotalExceedsIt) {
  const SPagingCase cases[] = {
      {EAssetsTile::kImage, EAssetsGrid::kImage, "image", "G", 30, 30, false},
      {EAssetsTile::kImage, EAssetsGrid::kImage, "image", "G", 31, 30, true},
      {EAssetsTile::kCloudCourse, EAssetsGrid::kCloudCourse, "courseware", "G", 10, 10, false},
      {EAssetsTile::kCloudCourse, EAssetsGrid::kCloudCourse, "courseware", "G", 11, 10, true},
      {EAssetsTile::kCloudVRResource, EAssetsGrid::kCloudVRResource, "vr", "", 11, 10, true},
      {EAssetsTile::kCloudVRCourse, EAssetsGrid::kCloudVRCourse, "vrcourse", "", 31, 30, true},
      {EAssetsTile::kLocalVRCourse, EAssetsGrid::kLocalVRCourse, "vrcourse", "", 31, 31, false},
      {EAssetsTile::kLocalVRResource, EAssetsGrid::kLocalVRResource, "vr", "", 11, 10, false},
  };
  for (const SPagingCase& row : cases) {
    SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(row.total));
    auto* lists = &m_server.AddModule<cloudsim::ResourceListsModule>();
    lists->AddSized({row.kind, row.chapter, "Org/zv/", row.total, {}, {}, {}});
    CAssetsItem* tile = AddTile(row.tile, row.grid);
    AnnounceChapter(L"G");
    tile->Reload(true);
    ASSERT_TRUE(Loaded(tile));
    EXPECT_EQ(Cards(tile), row.firstPage);
    EXPECT_EQ(HasMoreBox(tile), row.moreAfterFirst);
    auto* paged = dynamic_cast<CPagedAssetsItem*>(tile);
    if (!row.moreAfterFirst || !paged) continue;
    paged->RequestNextPage();
    ASSERT_TRUE(PageLoaded(paged));
    EXPECT_EQ(Cards(tile), row.total);
    EXPECT_EQ(paged->Page(), 2);
    EXPECT_FALSE(HasMoreBox(tile));
  }
}

TEST_F(AssetsTilesTest, NextPagesAppendUnderTheFirstPagesCountAndTwoQuickClicksAskOnce) {
  m_lists.AddSized({"image", "G", "Org/zv/", 75, {}, {}, {}});
  auto* tile = AddTile<CPagedAssetsItem>(EAssetsTile::kImage, EAssetsGrid::kImage);
  AnnounceChapter(L"G");
  tile->Reload(false);
  ASSERT_TRUE(Loaded(tile));
  EXPECT_EQ(CountText(tile), L"75");
  m_server.ClearRequests();
  tile->RequestNextPage();
  tile->RequestNextPage();
  ASSERT_TRUE(PageLoaded(tile));
  EXPECT_EQ(Sent(kAssets).size(), 1u);
  EXPECT_EQ(Cards(tile), 60);
  EXPECT_EQ(tile->Page(), 2);
  EXPECT_EQ(CountText(tile), L"75");
  ASSERT_TRUE(HasMoreBox(tile));
  tile->RequestNextPage();
  ASSERT_TRUE(PageLoaded(tile));
  EXPECT_EQ(Cards(tile), 75);
  EXPECT_FALSE(HasMoreBox(tile));
  // Shown again without force, the tile keeps its pages and its place among them.
  tile->Reload(false);
  EXPECT_EQ(tile->Page(), 3);
  EXPECT_EQ(Cards(tile), 75);
}

TEST_F(AssetsTilesTest, AnEmptyNextPagePutsTheMoreBoxBackAndAFailedOneShowsTheNetless) {
  m_lists.AddSized({"image", "G", "Org/zv/", 45, {}, {}, {}});
  auto* tile = AddTile<CPagedAssetsItem>(EAssetsTile::kImage, EAssetsGrid::kImage);
  AnnounceChapter(L"G");
  tile->Reload(false);
  ASSERT_TRUE(Loaded(tile));
  m_server.Script("GET", kAssets, cloudsim::Reply::Json(R"json({"total":45,"limit":"(30,30)","items":[]})json"));
  tile->RequestNextPage();
  ASSERT_TRUE(PageLoaded(tile));
  EXPECT_EQ(tile->Page(), 1);
  EXPECT_EQ(Cards(tile), 30);
  ASSERT_TRUE(HasMoreBox(tile));
  EXPECT_FALSE(tile->GetOwnerGrid()->content->LoadingPanel()->IsVisible());

  m_server.Script("GET", kAssets, cloudsim::Reply::Json(R"({"total":45,"items":[]})").CutAfter(3));
  tile->RequestNextPage();
  ASSERT_TRUE(PageLoaded(tile));
  EXPECT_EQ(Cards(tile), 0);
  EXPECT_FALSE(HasMoreBox(tile));
  EXPECT_TRUE(tile->GetOwnerGrid()->netless->IsVisible());
}

TEST_F(AssetsTilesTest, TheDriveShowsWhatOneRequestBringsAndALoginOnlyRebuildsItsQuery) {
  SignIn(42, 0);
  m_lists.AddSized({"image", "", "User/42/", 600, {}, {}, {}});
  CAssetsItem* tile = AddTile(EAssetsTile::kKobbinImage, EAssetsGrid::kImage);
  int loaded = 0;
  tile->SetLoadedHandler(DuiLib::CDelegate(this, [&](void*) { return ++loaded, true; }));
  tile->Reload(false);
  ASSERT_TRUE(Loaded(tile));
  EXPECT_EQ(Cards(tile), 500);
  EXPECT_EQ(CountText(tile), L"500");
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(HasMoreBox(tile));

  m_server.ClearRequests();
  SignIn(43, 0);
  Announce(event_id::kLoginStateChanged);
  AnnounceChapter(L"other");
  EXPECT_TRUE(Sent(kAssets).empty());
  EXPECT_NE(tile->GetQueryUrl().find(L"User/43/"), std::wstring::npos);
  EXPECT_EQ(Cards(tile), 500);
}

TEST_F(AssetsTilesTest, AChapterEventWithoutAGuidBuildsQueriesWithoutAChapter) {
  CAssetsItem* tile = AddTile(EAssetsTile::kImage, EAssetsGrid::kImage);
  AnnounceChapter(L"G");
  EXPECT_NE(tile->GetQueryUrl().find(L"relation=chapters/G/ASSOCIATE"), std::wstring::npos);
  CByteStream empty(16);
  CEventBus::GetInstance()->Dispatch(event_id::kChapterChanged, reinterpret_cast<intptr_t>(&empty), 0, 0);
  EXPECT_NE(tile->GetQueryUrl().find(L"&relation&"), std::wstring::npos);
  CEventBus::GetInstance()->Dispatch(event_id::kChapterChanged, 0, 0, 0);
  EXPECT_NE(tile->GetQueryUrl().find(L"&relation&"), std::wstring::npos);
}

}  // namespace
}  // namespace orva::test
