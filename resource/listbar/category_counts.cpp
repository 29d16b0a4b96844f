/*
 * Holds a constant table with one row per counted kind: a builder for the query of the total, a
 * builder for the query under a chapter, and the cache key. Callers look a row up by its kind
 * number and run its builders only when they are about to ask. The assets row has a key but
 * neither builder, so a caller asks the kinds of AssetKinds instead and adds up their answers.
 */
#include "resource/listbar/category_counts.h"

#include "cloud/url/resource_query_urls.h"

namespace {

// Has static storage, so the lambdas below can name it without capturing it; only lambdas without
// captures convert to the table's plain function pointers.
const std::wstring kNone;

// The chapter queries ask for one item from the start of the list in the
// public library; the totals are the platform's count form without a chapter.
const SCategoryCount kCounts[] = {
    {1, [] { return BuildCoursewareQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildCoursewareQueryUrl(c, kNone, 0, 1, 0, 0); }, &setting::kCloudFileCourse},
    {2, [] { return BuildVideoQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildVideoQueryUrl(c, kNone, 0, 1, 0, 0); }, &setting::kCloudFileVideo},
    {3, [] { return BuildImageQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildImageQueryUrl(c, kNone, 0, 1, 0, 0); }, &setting::kCloudFileImage},
    {4, [] { return BuildFlashQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildFlashQueryUrl(c, kNone, 0, 1, 0, 0); }, &setting::kCloudFileFlash},
    {5, [] { return BuildVolumeQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildVolumeQueryUrl(c, kNone, 0, 1, 0, 0); }, &setting::kCloudFileVolume},
    {6, [] { return BuildQuestionQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildQuestionQueryUrl(c, kNone, 0, 1, 0, 0); }, &setting::kCloudFileQuestion},
    {7, [] { return BuildCoursewareObjectQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildCoursewareObjectQueryUrl(c, kNone, 0, 1, 0, 0); },
     &setting::kCloudFileCoursewareObjects},
    {8, [] { return BuildTemplateSearchUrlSimple(kNone, kNone, kNone, 0); }, nullptr, &setting::kCloudFilePPTTemplate},
    {k3DKind, [] { return Build3DResourceQueryUrlSimple(kNone, kNone, 0); },
     [](const std::wstring& c) { return Build3DResourceQueryUrl(c, kNone, 0, 1, 0, 0); },
     &setting::kCloudFile3DResource},
    {12, [] { return BuildVRResourceQueryUrlSimple(kNone, kNone, kNone, 0); },
     [](const std::wstring& c) { return BuildVRResourceQueryUrl(c, kNone, kNone, 0, 1, 0, 0); },
     &setting::kCloudFileVRResource},
    {kAssetsKind, nullptr, nullptr, &setting::kCloudFileAssets},
};

}  // namespace

// Kind numbers may have gaps: 9 and 11 have no row and give null. The result points into static
// data and stays valid, but a builder must be checked before it is called, as kind 8 has no
// chapter builder.
const SCategoryCount* FindCategoryCount(int kind) {
  for (const SCategoryCount& count : kCounts) {
    if (count.kind == kind) return &count;
  }
  return nullptr;
}

// Each kind listed here needs a table row with both builders, because the list row calls them
// unchecked. The number of kinds must stay four, the size of a round's task array and the reply
// count that completes an assets round.
const std::vector<int>& AssetKinds() {
  static const std::vector<int> kinds{2, 3, 5, 4};  // video, image, audio, Flash
  return kinds;
}
