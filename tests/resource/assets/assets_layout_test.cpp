// The asset grids: what each row of settings builds, how their Arrange turns
// real decoded lists into cards of the right kinds, and the grid's states.
#include <gtest/gtest.h>

#include <cstring>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "platform/dui/language.h"
#include "platform/dui/vertical_layout_ui.h"
#include "tests/resource/assets/assets_fixture.h"

namespace orva::test {
namespace {

using AssetsLayoutTest = AssetsTest;
using Decoder = bool (*)(const char*, CByteStream*, int);
using SSizedList = cloudsim::ResourceListsModule::SSizedList;

const EAssetsGrid kAllGrids[] = {
    EAssetsGrid::kCloud3DResource, EAssetsGrid::kCloudCourse, EAssetsGrid::kCloudEBook, EAssetsGrid::kCloudVRCourse,
    EAssetsGrid::kCloudVRResource, EAssetsGrid::kLocalVRCourse, EAssetsGrid::kLocalVRResource, EAssetsGrid::kAll,
    EAssetsGrid::kFlash,           EAssetsGrid::kImage,       EAssetsGrid::kVideo,     EAssetsGrid::kVolume,
};

TEST_F(AssetsLayoutTest, EveryGridBuildsItsStatesColumnsAndEmptyHintFromItsRow) {
  for (EAssetsGrid row : kAllGrids) {
    const SAssetsGridSettings& settings = AssetsGridSettings(row);
    SCOPED_TRACE(settings.name);
    CAssetsLayout* grid = AddGrid(row);
    ASSERT_NE(grid->content, nullptr);
    ASSERT_NE(grid->loading, nullptr);
    ASSERT_NE(grid->loadinggif, nullptr);
    ASSERT_NE(grid->netless, nullptr);
    ASSERT_NE(grid->resless, nullptr);
    ASSERT_NE(grid->resless_txt, nullptr);
    EXPECT_EQ(grid->content->GetColumns(), settings.columns);
    EXPECT_EQ(std::wstring(grid->resless_txt->GetText()), AssetsEmptyHint(settings.hintMiddleText));
    EXPECT_TRUE(grid->resless_txt->IsShowHtml()) << "the hint's markup would show as text";
    EXPECT_EQ(std::wstring(grid->resless_icon->GetBkImage()), settings.icon);
    if (settings.iconWidth > 0) {
      EXPECT_EQ(grid->resless_icon->GetFixedWidth(), settings.iconWidth);
    }
    if (settings.hintHeight > 0) {
      EXPECT_EQ(grid->resless_vlay->GetFixedHeight(), settings.hintHeight);
    }
    EXPECT_FALSE(grid->loading->IsVisible());
    EXPECT_FALSE(grid->netless->IsVisible());
    EXPECT_FALSE(grid->resless->IsVisible());
  }
}

TEST_F(AssetsLayoutTest, EmptyHintIsGreyAroundTheGridsGreenText) {
  EXPECT_EQ(AssetsEmptyHint(123012), L"{f 160000}{c #7F7F7F}" +
                                         std::wstring(DuiLib::CLanguage::GetText(123009).GetData()) +
                                         L"{/c}{c #6B8F2F}" + DuiLib::CLanguage::GetText(123012).GetData() +
                                         L"{/c}{c #7F7F7F}" + DuiLib::CLanguage::GetText(123008).GetData() +
                                         L"{/c}{/f}");
}

struct SKindCase {
  EAssetsGrid grid;
  SSizedList list;
  Decoder decode;
  int given;
  std::vector<int> kinds;
};

TEST_F(AssetsLayoutTest, ArrangeChoosesEachCardsKindFromTheLeadingFieldsItsDecoderWrote) {
  const SKindCase cases[] = {
      {EAssetsGrid::kCloud3DResource,
       {"3d", "c1", "Org/zv/", 3, {"zv3d/assetbundle", "application/zip"}, {"ONLINE", ""}, {}},
       &Parse3DResourceList, 0, {14, 10, 14}},
      {EAssetsGrid::kCloudCourse,
       {"courseware", "c1", "Org/zv/", 3, {"zvp", "application/vnd.ms-powerpoint", "zvf/cw-x"}, {}, {}},
       &ParseCoursewareList, 1, {9, 1, 11}},
      {EAssetsGrid::kCloudVRResource,
       {"vr", "", "Org/zv/", 3, {"application/zip", "image/jpeg", "video/mp4"}, {"ONLINE", "CREATING"}, {}},
       &ParseVRResourceList, 12, {12, 21, 22}},
      {EAssetsGrid::kLocalVRResource, {"vr", "", "Org/zv/", 2, {"video/mp4", "image/jpeg"}, {}, {}},
       &ParseVRResourceList, 12, {22, 21}},
      {EAssetsGrid::kCloudVRCourse, {"vrcourse", "", "Org/zv/", 2, {}, {}, {}}, &ParseVRCourseList, 27, {27, 27}},
      {EAssetsGrid::kLocalVRCourse, {"vrcourse", "", "Org/zv/", 1, {}, {}, {}}, &ParseVRCourseList, 27, {27}},
      {EAssetsGrid::kCloudEBook, {"ebook", "b1", "Org/zv/", 2, {}, {}, {}}, &ParseEBookList, 17, {17, 17}},
      {EAssetsGrid::kImage, {"image", "c1", "Org/zv/", 4, {}, {}, {}}, &ParseImageList, 3, {3, 3, 3, 3}},
      {EAssetsGrid::kAll, {"audio", "c1", "Org/zv/", 2, {}, {}, {}}, &ParseVolumeList, 5, {5, 5}},
  };
  for (const SKindCase& row : cases) {
    SCOPED_TRACE(AssetsGridSettings(row.grid).name);
    CAssetsLayout* grid = AddGrid(row.grid);
    CByteStream list = Decoded(row.list, 0, 30, row.decode);
    grid->Arrange(list, row.given);
    EXPECT_EQ(CardKinds(*grid), row.kinds);
    // The list's total follows the items, where the tile reads it.
    EXPECT_EQ(list.ReadInt(), row.list.count);
  }
}

TEST_F(AssetsLayoutTest, ArrangeSetsTheRowsInsetCardSizeAndPadding) {
  CAssetsLayout* media = AddGrid(EAssetsGrid::kVideo);
  CByteStream videos = Decoded({"video", "c1", "Org/zv/", 1, {}, {}, {}}, 0, 30, &ParseVideoList);
  media->Arrange(videos, 2);
  EXPECT_EQ(media->content->GetInset().left, 25);
  EXPECT_EQ(media->content->GetItemSize().cx, 190);
  EXPECT_EQ(media->content->GetItemSize().cy, 170);

  CAssetsLayout* courses = AddGrid(EAssetsGrid::kCloudCourse);
  CByteStream list = Decoded({"courseware", "c1", "Org/zv/", 2, {"zvf/cw-x", "zvp"}, {}, {}}, 0, 10,
                             &ParseCoursewareList);
  courses->Arrange(list, 1);
  ASSERT_EQ(CardKinds(*courses), (std::vector<int>{11, 9}));
  EXPECT_EQ(courses->content->GetItemAt(0)->GetPadding().left, 17);
  EXPECT_EQ(courses->content->GetItemAt(0)->GetPadding().right, 17);
  EXPECT_EQ(courses->content->GetItemAt(1)->GetPadding().left, 0);

  CAssetsLayout* local = AddGrid(EAssetsGrid::kLocalVRCourse);
  CByteStream vr = Decoded({"vrcourse", "", "Org/zv/", 1, {}, {}, {}}, 0, 500, &ParseVRCourseList);
  local->Arrange(vr, 27);
  EXPECT_EQ(local->content->GetItemAt(0)->GetPadding().left, 6);
  EXPECT_EQ(local->content->GetItemAt(0)->GetPadding().right, 6);
}

TEST_F(AssetsLayoutTest, ArrangeAppendsBehindTheCardsShown) {
  CAssetsLayout* grid = AddGrid(EAssetsGrid::kImage);
  const SSizedList images{"image", "c1", "Org/zv/", 45, {}, {}, {}};
  CByteStream first = Decoded(images, 0, 30, &ParseImageList);
  grid->Arrange(first, 3);
  CByteStream second = Decoded(images, 30, 30, &ParseImageList);
  grid->Arrange(second, 3);
  EXPECT_EQ(CardKinds(*grid).size(), 45u);
  auto* last = dynamic_cast<CStyleItemUI*>(grid->content->GetItemAt(44));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetHandler()->GetTitle(), L"image 45");
}

TEST_F(AssetsLayoutTest, ArrangeStopsAtTheEndOfAListThatClaimsMoreItemsThanItHolds) {
  CByteStream list = Decoded({"image", "c1", "Org/zv/", 2, {}, {}, {}}, 0, 30, &ParseImageList);
  // Claim 50 items, and cut the total and the paging pair behind the two records off.
  const int32_t claimed = 50;
  std::memcpy(list.data, &claimed, sizeof claimed);
  list.size -= 3 * 4;
  CAssetsLayout* grid = AddGrid(EAssetsGrid::kImage);
  grid->Arrange(list, 3);
  EXPECT_EQ(CardKinds(*grid).size(), 2u);

  for (int32_t bytes : {0, 3}) {
    CByteStream shortList(16);
    shortList.WriteBytes(bytes, "\x05\x00\x00");
    CAssetsLayout* empty = AddGrid(EAssetsGrid::kImage);
    empty->Arrange(shortList, 3);
    EXPECT_TRUE(CardKinds(*empty).empty()) << bytes << " bytes";
  }
}

TEST_F(AssetsLayoutTest, ArrangeOfAnEmptyListLeavesTheCardsAsTheyWere) {
  CAssetsLayout* grid = AddGrid(EAssetsGrid::kFlash);
  CByteStream some = Decoded({"flash", "c1", "Org/zv/", 3, {}, {}, {}}, 0, 30, &ParseFlashList);
  grid->Arrange(some, 4);
  CByteStream none = Decoded({"flash", "c2", "Org/zv/", 0, {}, {}, {}}, 0, 30, &ParseFlashList);
  grid->Arrange(none, 4);
  EXPECT_EQ(CardKinds(*grid).size(), 3u);
}

TEST_F(AssetsLayoutTest, StatesShowAsTheTilesAskAndOnlyThe3DGridEndsItsLoadingWhenArranging) {
  CAssetsLayout* grid = AddGrid(EAssetsGrid::kImage);
  grid->netless->SetVisible(true);
  grid->ShowLoading();
  EXPECT_TRUE(grid->loading->IsVisible());
  EXPECT_TRUE(grid->loadinggif->IsPlaying());
  EXPECT_FALSE(grid->netless->IsVisible());
  CByteStream list = Decoded({"image", "c1", "Org/zv/", 1, {}, {}, {}}, 0, 30, &ParseImageList);
  grid->Arrange(list, 3);
  EXPECT_TRUE(grid->loading->IsVisible());
  grid->HideLoading();
  EXPECT_FALSE(grid->loading->IsVisible());
  EXPECT_FALSE(grid->loadinggif->IsPlaying());
  grid->ShowNetless();
  grid->ShowResless(true);
  EXPECT_TRUE(grid->resless->IsVisible());
  EXPECT_FALSE(grid->netless->IsVisible());

  CAssetsLayout* threeD = AddGrid(EAssetsGrid::kCloud3DResource);
  threeD->ShowLoading();
  CByteStream models = Decoded({"3d", "c1", "Org/zv/", 1, {}, {}, {}}, 0, 30, &Parse3DResourceList);
  threeD->Arrange(models, 0);
  EXPECT_FALSE(threeD->loading->IsVisible());
}

TEST_F(AssetsLayoutTest, MoreButtonIsRenamedAndRemovedOnlyWhileTheGridHasOne) {
  CAssetsLayout* grid = AddGrid(EAssetsGrid::kImage);
  grid->SetMoreButtonText();
  grid->RemoveMoreButton();
  EXPECT_EQ(grid->content->MoreContainer(), nullptr);
  grid->content->AddMoreButton();
  ASSERT_NE(grid->content->MoreContainer(), nullptr);
  grid->SetMoreButtonText();
  DuiLib::CControlUI* button = grid->content->MoreContainer()->FindSubControl(L"btnMore");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(std::wstring(button->GetText()), DuiLib::CLanguage::GetText(111001).GetData());
  grid->RemoveMoreButton();
  EXPECT_EQ(grid->content->MoreContainer(), nullptr);
  EXPECT_EQ(grid->content->GetCount(), 0);
}

}  // namespace
}  // namespace orva::test
