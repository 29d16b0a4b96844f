#include "resource/assets/assets_tile_rows.h"

#include <algorithm>
#include <iterator>

#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/lessons/vexa_lesson_list.h"
#include "cloud/lessons/vexa_lesson_paths.h"
#include "cloud/url/resource_query_urls.h"

namespace {

using T = EAssetsTile;
using Q = EQueryScope;
using S = EAssetsService;
using M = EMoreBox;
using C = ECountSource;

constexpr int kBaseFont = CAssetsItem::kDefaultTitleFont;
// The page skins define it for the tiles of single-tab-row pages (courseware, VR).
constexpr int kSmallTitleFont = 12000;

template <std::wstring (*Build)(const std::wstring&, const std::wstring&, int32_t, int32_t, int32_t, int64_t)>
std::wstring Query(const STileQuery& q) {
  return Build(q.relation, L"", q.offset, q.limit, q.user, q.school);
}

std::wstring VRCourseQuery(const STileQuery& q) {
  return BuildVRCourseQueryUrl(q.relation, L"", L"", q.offset, q.limit, q.user, q.school);
}
std::wstring VRResourceQuery(const STileQuery& q) {
  return BuildVRResourceQueryUrl(q.relation, L"", L"", q.offset, q.limit, q.user, q.school);
}
std::wstring LessonsQuery(const STileQuery& q) { return BuildVexaTextbookLessonsUrl(q.relation, L"", q.offset, q.limit); }

template <bool (*Parse)(const char*, CByteStream*, int)>
bool Decode(const char* body, int length, CByteStream& list) {
  return Parse(body, &list, length);
}
bool DecodeLessons(const char* body, int length, CByteStream& list) { return ParseVexaLessonList(list, body, length); }

// tile, name, title, scope, query, service, decoder, card kind, page size, more box, count, count row, font, loaded
const SAssetsTileRow kTiles[] = {
    {T::kImage, L"CAssetsImageItem", 124009, Q::kChapter, &Query<BuildImageQueryUrl>, S::kPlatform,
     &Decode<ParseImageList>, 3, 30, M::kWide, C::kTotal, true, kBaseFont, false},
    {T::kVideo, L"CAssetsVideoItem", 124013, Q::kChapter, &Query<BuildVideoQueryUrl>, S::kPlatform,
     &Decode<ParseVideoList>, 2, 30, M::kWide, C::kTotal, true, kBaseFont, false},
    {T::kFlash, L"CAssetsFlashItem", 124006, Q::kChapter, &Query<BuildFlashQueryUrl>, S::kPlatform,
     &Decode<ParseFlashList>, 4, 30, M::kWide, C::kTotal, true, kBaseFont, false},
    {T::kVolume, L"CAssetsVolumeItem", 124015, Q::kChapter, &Query<BuildVolumeQueryUrl>, S::kPlatform,
     &Decode<ParseVolumeList>, 5, 30, M::kWide, C::kTotal, true, kBaseFont, false},
    {T::kKobbinImage, L"CKobbinAssetsImageItem", 124009, Q::kUserDrive, &Query<BuildImageQueryUrl>, S::kPlatform,
     &Decode<ParseImageList>, 104, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kKobbinVideo, L"CKobbinAssetsVideoItem", 124013, Q::kUserDrive, &Query<BuildVideoQueryUrl>, S::kPlatform,
     &Decode<ParseVideoList>, 103, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kKobbinFlash, L"CKobbinAssetsFlashItem", 124006, Q::kUserDrive, &Query<BuildFlashQueryUrl>, S::kPlatform,
     &Decode<ParseFlashList>, 105, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kKobbinVolume, L"CKobbinAssetsVolumeItem", 124015, Q::kUserDrive, &Query<BuildVolumeQueryUrl>,
     S::kPlatform, &Decode<ParseVolumeList>, 106, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kSchoolImage, L"CAssetsSchoolImageItem", 124009, Q::kSchoolChapter, &Query<BuildImageQueryUrl>,
     S::kPlatform, &Decode<ParseImageList>, 3, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kSchoolVideo, L"CAssetsSchoolVideoItem", 124013, Q::kSchoolChapter, &Query<BuildVideoQueryUrl>,
     S::kPlatform, &Decode<ParseVideoList>, 2, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kSchoolFlash, L"CAssetsSchoolFlashItem", 124006, Q::kSchoolChapter, &Query<BuildFlashQueryUrl>,
     S::kPlatform, &Decode<ParseFlashList>, 4, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kSchoolVolume, L"CAssetsSchoolVolumeItem", 124015, Q::kSchoolChapter, &Query<BuildVolumeQueryUrl>,
     S::kPlatform, &Decode<ParseVolumeList>, 5, 500, M::kNone, C::kItems, true, kBaseFont, true},
    {T::kCloudCourse, L"CCloudCourseItem", 124005, Q::kChapter, &Query<BuildCoursewareQueryUrl>, S::kPlatform,
     &Decode<ParseCoursewareList>, 1, 10, M::kSmall, C::kTotal, false, kSmallTitleFont, false},
    {T::kCloudLessons, L"CCloudCourseItem", 124005, Q::kChapter, &LessonsQuery, S::kContentSource,
     &DecodeLessons, 31, 200, M::kSmall, C::kTotal, false, kSmallTitleFont, false},
    {T::kCloudEBook, L"CCloudEBookItem", 9047, Q::kBook, &Query<BuildEBookQueryUrl>, S::kPlatform,
     &Decode<ParseEBookList>, 17, 30, M::kWide, C::kTotal, false, kSmallTitleFont, false},
    {T::kCloudVRCourse, L"CCloudVRCourseItem", 9051, Q::kUnrelated, &VRCourseQuery, S::kPlatform,
     &Decode<ParseVRCourseList>, 27, 30, M::kNarrow, C::kTotal, false, kSmallTitleFont, true},
    {T::kCloudVRResource, L"CCloudVRResourceItem", 9016, Q::kUnrelated, &VRResourceQuery, S::kPlatform,
     &Decode<ParseVRResourceList>, 12, 10, M::kNarrow, C::kTotal, false, kSmallTitleFont, true},
    {T::kLocalVRCourse, L"CLocalVRCourseItem", 9051, Q::kUnrelated, &VRCourseQuery, S::kPlatform,
     &Decode<ParseVRCourseList>, 27, 500, M::kNone, C::kItems, false, kSmallTitleFont, true},
    {T::kLocalVRResource, L"CLocalVRResourceItem", 9016, Q::kUnrelated, &VRResourceQuery, S::kPlatform,
     &Decode<ParseVRResourceList>, 12, 10, M::kNone, C::kItems, false, kSmallTitleFont, true},
};

}  // namespace

const SAssetsTileRow& AssetsTileRow(EAssetsTile tile) {
  return *std::find_if(std::begin(kTiles), std::end(kTiles),
                       [tile](const SAssetsTileRow& row) { return row.tile == tile; });
}
