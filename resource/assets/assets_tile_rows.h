// The asset tiles of the side panel, one row each: the title, the query and
// where its relation comes from, the service that answers it, the decoder,
// the card kind, whether and how the tile pages, and what its count shows.
// The tile classes (assets_tiles.h) only follow their row.
#pragma once

#include <cstdint>
#include <string>

#include "core/stream/byte_stream.h"
#include "resource/assets/assets_item.h"

enum class EAssetsTile {
  kImage,
  kVideo,
  kFlash,
  kVolume,
  kKobbinImage,
  kKobbinVideo,
  kKobbinFlash,
  kKobbinVolume,
  kSchoolImage,
  kSchoolVideo,
  kSchoolFlash,
  kSchoolVolume,
  kCloudCourse,
  kCloudLessons,  // the courseware tile while the outside content source is chosen
  kCloudEBook,
  kCloudVRCourse,
  kCloudVRResource,
  kLocalVRCourse,
  kLocalVRResource,
};

// What a query is related to and in whose coverage it asks.
enum class EQueryScope {
  kChapter,        // the current chapter, public library
  kBook,           // the current teaching material, public library
  kUnrelated,      // no relation, public library
  kUserDrive,      // no relation, the signed-in teacher's drive
  kSchoolChapter,  // the current chapter, the teacher's school library
};

// The more box a paged grid ends in (CTileWithButtonLayoutUI's forms).
enum class EMoreBox { kNone, kWide, kNarrow, kSmall };

// Which number the tile shows: the list's total, or the items received.
enum class ECountSource { kTotal, kItems };

struct STileQuery {
  std::wstring relation;
  int32_t offset = 0;
  int32_t limit = 0;
  int32_t user = 0;
  int64_t school = 0;
};

using TileQueryBuilder = std::wstring (*)(const STileQuery& query);
using TileListDecoder = bool (*)(const char* body, int length, CByteStream& list);

struct SAssetsTileRow {
  EAssetsTile tile;
  const wchar_t* name;  // for the log
  int title;            // text id
  EQueryScope scope;
  TileQueryBuilder query;
  EAssetsService service;
  TileListDecoder decode;
  int cardKind;
  int pageSize;  // the limit of every request; pages of it when the tile has a more box
  EMoreBox more;
  ECountSource count;
  bool countRow;
  int titleFont;
  bool firesLoaded;
};

const SAssetsTileRow& AssetsTileRow(EAssetsTile tile);
