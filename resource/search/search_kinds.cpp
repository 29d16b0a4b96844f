/*
 * Describes the searchable resource kinds as a table and answers lookups from it: a row gives the
 * address builder, the decoder and the bits that select it. Builders and decoders with other
 * parameters are wrapped, so that callers can use each row alike. ReadKindTotal chooses the total
 * parser by the row's source. The two card readers work on a page already decoded: they take the
 * integers that lead an item and move the stream, so they must run once per item and before the
 * item itself is read.
 */
#include "resource/search/search_kinds.h"

#include <algorithm>
#include <iterator>

#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/lessons/vexa_lesson_list.h"
#include "cloud/lessons/vexa_lesson_paths.h"
#include "cloud/url/resource_query_urls.h"

namespace {

constexpr uint32_t kCourse = 0x1;
constexpr uint32_t kQuestion = 0x20;
constexpr uint32_t kInteractive = 0x40;
constexpr uint32_t kTemplate = 0x80;
constexpr uint32_t k3D = 0x100;
constexpr uint32_t kMultimedia = 0x800;
constexpr uint32_t kVR = 0x2000;
// These two go into the subKindBit column; the lesson rows need one of them in addition to kVR.
constexpr uint32_t kByHouseType = 0x20000;
constexpr uint32_t kByMaterial = 0x40000;

// The template query is asked with the keyword alone: its builder takes a
// subject path, not a chapter, so the search's chapter goes nowhere.
std::wstring TemplateQuery(const std::wstring&, const std::wstring& words, int32_t offset, int32_t count,
                           int32_t user, int64_t organisation) {
  return BuildPPTTemplateQueryUrl(L"", L"", words, offset, count, user, organisation);
}

std::wstring VRQuery(const std::wstring& chapter, const std::wstring& words, int32_t offset, int32_t count, int32_t user,
                     int64_t organisation) {
  return BuildVRResourceQueryUrl(chapter, words, L"", offset, count, user, organisation);
}

// The lessons service knows no chapter, user or organisation: only the keyword and the window.
std::wstring HouseTypeLessons(const std::wstring&, const std::wstring& words, int32_t offset, int32_t count, int32_t,
                              int64_t) {
  return BuildVexaClassifyKeywordUrl(words, offset, count);
}

std::wstring MaterialLessons(const std::wstring&, const std::wstring& words, int32_t offset, int32_t count, int32_t,
                             int64_t) {
  return BuildVexaMaterialKeywordUrl(words, offset, count);
}

// Puts the arguments into the order the table's decoder type asks for. The stream is dereferenced,
// so it must not be null.
bool DecodeLessons(const char* reply, CByteStream* stream, int length) {
  return ParseVexaSearchLessonList(*stream, reply, length);
}

using S = ESearchSource;
// One bit may select several rows: kMultimedia picks 4, 3, 2 and 5 on the platform and 104, 106,
// 103 and 105 on the drive. A code must stand here once, since SearchKindOf stops at the first
// match.
const SSearchKind kKinds[] = {
    {1, S::kPlatform, kCourse, 0, BuildCoursewareQueryUrl, ParseCoursewareList},
    {4, S::kPlatform, kMultimedia, 0, BuildFlashQueryUrl, ParseFlashList},
    {3, S::kPlatform, kMultimedia, 0, BuildImageQueryUrl, ParseImageList},
    {2, S::kPlatform, kMultimedia, 0, BuildVideoQueryUrl, ParseVideoList},
    {5, S::kPlatform, kMultimedia, 0, BuildVolumeQueryUrl, ParseVolumeList},
    {6, S::kPlatform, kQuestion, 0, BuildQuestionQueryUrl, ParseQuestionList},
    {7, S::kPlatform, kInteractive, 0, BuildCoursewareObjectQueryUrl, ParseCoursewareObjectList},
    {18, S::kPlatform, kTemplate, 0, TemplateQuery, ParsePPTTemplateList},
    {12, S::kPlatform, kVR, 0, VRQuery, ParseVRResourceList},
    {10, S::kPlatform, k3D, 0, Build3DResourceQueryUrl, Parse3DResourceList},
    {102, S::kDrive, kCourse, 0, BuildCoursewareQueryUrl, ParseCoursewareList},
    {104, S::kDrive, kMultimedia, 0, BuildImageQueryUrl, ParseImageList},
    {106, S::kDrive, kMultimedia, 0, BuildVolumeQueryUrl, ParseVolumeList},
    {103, S::kDrive, kMultimedia, 0, BuildVideoQueryUrl, ParseVideoList},
    {105, S::kDrive, kMultimedia, 0, BuildFlashQueryUrl, ParseFlashList},
    {107, S::kDrive, kQuestion, 0, BuildQuestionQueryUrl, ParseQuestionList},
    {108, S::kDrive, kInteractive, 0, BuildCoursewareObjectQueryUrl, ParseCoursewareObjectList},
    {32, S::kLessons, kVR, kByHouseType, HouseTypeLessons, DecodeLessons},
    {33, S::kLessons, kVR, kByMaterial, MaterialLessons, DecodeLessons},
};

// Needs four whole bytes: at position 8 of 10 it gives 0 and leaves the position where it is.
int ReadOrZero(CByteStream& stream) { return stream.position + 4 <= stream.size ? stream.ReadInt() : 0; }

}  // namespace

const SSearchKind* SearchKindsBegin() { return std::begin(kKinds); }
const SSearchKind* SearchKindsEnd() { return std::end(kKinds); }

const SSearchKind* SearchKindOf(int code) {
  const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds), [code](const SSearchKind& k) { return k.code == code; });
  return found == std::end(kKinds) ? nullptr : found;
}

int ReadKindTotal(const SSearchKind& kind, const char* reply, int length) {
  const int total = kind.source == ESearchSource::kLessons ? ParseVexaTotal(reply, length) : ParseTotalCount(reply, length);
  // A negative answer from either parser counts as no results.
  return std::max(0, total);
}

// The integers must be taken in the order the cases show, since the type comes first on pages 1,
// 102 and 10 but second on page 12. On the drive page 102, 101 is added: type 0 gives 102, type 1
// gives 110 and other types give 112.
int ReadCardKind(int pageKind, CByteStream& stream, int previous) {
  switch (pageKind) {
    case 1:
    case 102: {
      const int type = ReadOrZero(stream);
      ReadOrZero(stream);
      const int drive = pageKind == 102 ? 101 : 0;
      return type == 0 ? 1 + drive : type == 1 ? 9 + drive : 11 + drive;
    }
    case 18:
      ReadOrZero(stream);
      ReadOrZero(stream);
      return 18;
    case 10: {
      const int type = ReadOrZero(stream);
      ReadOrZero(stream);
      // An unknown type repeats the card before it: after a 14 it gives 14, and as the first item
      // of the page 10.
      return type == 0 ? 10 : type == 1 ? 14 : previous ? previous : 10;
    }
    case 12: {
      ReadOrZero(stream);
      const int type = ReadOrZero(stream);
      return type == 0 ? 12 : type == 1 ? 21 : type == 2 ? 22 : previous ? previous : 12;
    }
    default:
      // Other kinds have no leading integers, so the stream must not move.
      return pageKind;
  }
}

// Unlike ReadCardKind this adds nothing for page 102, which gives 1, 9 or 11 just as page 1 does.
// Page 8 may turn into card 1 or 18. A stream at its end reads as flag 0.
int ReadWebCardKind(int pageKind, CByteStream& stream) {
  switch (pageKind) {
    case 1:
    case 102: {
      const int flag = ReadOrZero(stream);
      return flag == 0 ? 1 : flag == 1 ? 9 : 11;
    }
    case 8: {
      const int flag = ReadOrZero(stream);
      return flag == 0 ? 1 : flag == 1 ? 18 : 8;
    }
    case 18:
      ReadOrZero(stream);
      return 18;
    case 10: {
      const int flag = ReadOrZero(stream);
      ReadOrZero(stream);
      return flag == 1 ? 14 : 10;
    }
    default:
      return pageKind;
  }
}
