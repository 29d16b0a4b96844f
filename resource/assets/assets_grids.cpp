/*
 * Holds a constant table with one row of settings for each asset grid and builds grids from it. A
 * row is found by the enum value stored in it, not by its position, so the order of the rows does
 * not matter. The table has static storage, so the reference AssetsGridSettings returns does not
 * go stale when a grid or page is destroyed.
 */
#include "resource/assets/assets_grids.h"

#include <algorithm>
#include <iterator>

namespace {

using R = EItemKindRule;
using P = ECardPadding;

// Width, then height; shared by the two cloud VR grids and the five media grids from kAll to
// kVolume.
constexpr SIZE kMediaCard{190, 170};
// The card-size entry of rows that give no width or height.
constexpr SIZE kOwnSize{0, 0};

// Rows are filled by position, so a field inserted in the middle of SAssetsGridSettings shifts the
// values after it, and every row has to be changed along with it.
struct SGridRow {
  EAssetsGrid grid;
  SAssetsGridSettings settings;
};

// name, columns, inset left, card size, kind rule, padding, its sides, hint middle, hint height, icon width, icon, hides loading
const SGridRow kGrids[] = {
    {EAssetsGrid::kCloud3DResource,
     {L"CCloud3DResourceLayout", 2, 15, kOwnSize, R::kPackageForm, P::kNone, 0, 123054, 170, 185,
      L"RightBar\\Explorer\\resless_icon_3d.png", true}},
    {EAssetsGrid::kCloudCourse,
     {L"CCloudCourseLayout", 1, -1, kOwnSize, R::kCourseFormat, P::kAfterAddKind11, 17, 123010, 130, 150,
      L"RightBar\\Explorer\\resless_icon_course.png", false}},
    {EAssetsGrid::kCloudEBook,
     {L"CCloudEBookLayout", 1, -1, kOwnSize, R::kGiven, P::kNone, 0, 123010, 130, 150,
      L"RightBar\\Explorer\\resless_icon_course.png", false}},
    {EAssetsGrid::kCloudVRCourse,
     {L"CCloudVRCourseLayout", 1, 17, kMediaCard, R::kOnlineFlagSkip, P::kNone, 0, 123058, 130, 150,
      L"RightBar\\Explorer\\resless_icon_course.png", false}},
    {EAssetsGrid::kCloudVRResource,
     {L"CCloudVRResourceLayout", 1, 17, kMediaCard, R::kOnlineMediaForm, P::kNone, 0, 123058, 130, 150,
      L"RightBar\\Explorer\\resless_icon_course.png", false}},
    {EAssetsGrid::kLocalVRCourse,
     {L"CLocalVRCourseLayout", 1, -1, kOwnSize, R::kOnlineFlagSkip, P::kBeforeFill, 6, 123058, 130, 150,
      L"RightBar\\Explorer\\resless_icon_course.png", false}},
    {EAssetsGrid::kLocalVRResource,
     {L"CLocalVRResourceLayout", 1, -1, kOwnSize, R::kOnlineMediaForm, P::kBeforeFill, 6, 123058, 130, 150,
      L"RightBar\\Explorer\\resless_icon_course.png", false}},
    {EAssetsGrid::kAll,
     {L"CAssetsAllLayout", 2, 25, kMediaCard, R::kGiven, P::kNone, 0, 123053, 0, 0,
      L"RightBar\\Explorer\\resless_icon_media.png", false}},
    {EAssetsGrid::kFlash,
     {L"CAssetsFlashLayout", 2, 25, kMediaCard, R::kGiven, P::kNone, 0, 123013, 0, 0,
      L"RightBar\\Explorer\\resless_icon_flash.png", false}},
    {EAssetsGrid::kImage,
     {L"CAssetsImageLayout", 2, 25, kMediaCard, R::kGiven, P::kNone, 0, 123012, 0, 0,
      L"RightBar\\Explorer\\resless_icon_photo.png", false}},
    {EAssetsGrid::kVideo,
     {L"CAssetsVideoLayout", 2, 25, kMediaCard, R::kGiven, P::kNone, 0, 123011, 0, 0,
      L"RightBar\\Explorer\\resless_icon_video.png", false}},
    {EAssetsGrid::kVolume,
     {L"CAssetsVolumeLayout", 2, 25, kMediaCard, R::kGiven, P::kNone, 0, 123014, 0, 0,
      L"RightBar\\Explorer\\resless_icon_volume.png", false}},
};

}  // namespace

// Each enumerator must have a row, because the search result is used without a check against the
// end of the table; add both together. For kFlash the search stops at the ninth row: two columns,
// a left inset of 25 and cards of 190 by 170.
const SAssetsGridSettings& AssetsGridSettings(EAssetsGrid grid) {
  return std::find_if(std::begin(kGrids), std::end(kGrids), [grid](const SGridRow& row) { return row.grid == grid; })
      ->settings;
}

// Each call makes a separate grid, even for a kind that already has one.
CAssetsLayout* CreateAssetsLayout(EAssetsGrid grid) { return new CAssetsLayout(AssetsGridSettings(grid)); }
