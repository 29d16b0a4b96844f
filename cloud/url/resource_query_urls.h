// Paths and queries of the resource platform's list queries.
//
// Every builder is a free function without state: it sends nothing, cannot
// fail and returns a relative text that begins with "/" (the request task puts
// scheme and host in front). Equal inputs give equal texts, character for
// character, because the request task keys its answer store on them.
//
// Values that come from outside (words, chapter and book guids, level and
// category codes) are percent-encoded where they enter the query, so no value
// can add a parameter or end the query; the fixed filters keep their spaces,
// which the request task encodes with the rest of the address. A result that
// would be longer than its limit (1023 characters for the category, teaching-
// material and chapter paths, 2047 for the others) comes back empty, like a
// query that lacks a mandatory input.
#pragma once

#include <cstdint>
#include <string>

// Category relations below "K12" (or "Vexa"): the first code, then the second
// when the first is given.
std::wstring BuildCategoryRelationsUrl(const std::wstring& firstCode, const std::wstring& secondCode);
std::wstring BuildVexaCategoryRelationsUrl(const std::wstring& firstCode, const std::wstring& secondCode);

// Empty when grade, subject, edition or sub-edition is empty.
std::wstring BuildTeachingMaterialQueryUrl(const std::wstring& phase, const std::wstring& grade,
                                           const std::wstring& subject, const std::wstring& edition,
                                           const std::wstring& subEdition, int32_t offset, int32_t count);
std::wstring BuildVexaTeachingMaterialQueryUrl(const std::wstring& phase, const std::wstring& grade,
                                               const std::wstring& subject, const std::wstring& edition,
                                               const std::wstring& subEdition, int32_t offset, int32_t count);
// Empty for an empty book.
std::wstring BuildChapterSubitemsUrl(const std::wstring& book);

// The scope of a query: the user's drive when userId is set, else the school
// library of organisationId when that is set, else the public library.
std::wstring BuildCoursewareQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                     int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildImageQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildVolumeQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                 int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildVideoQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildFlashQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildTemplateSearchUrl(const std::wstring& phase, const std::wstring& subject, const std::wstring& words,
                                    int32_t offset, int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildPPTTemplateQueryUrl(const std::wstring& phase, const std::wstring& subject,
                                      const std::wstring& words, int32_t offset, int32_t count, int32_t userId,
                                      int64_t organisationId);
std::wstring Build3DResourceQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                     int32_t count, int32_t userId, int64_t organisationId);
std::wstring Build3DResourceQueryUrlByCategory(const std::wstring& chapter, const std::wstring& words,
                                               const std::wstring& categoryCode, int32_t offset, int32_t count,
                                               int32_t userId, int64_t organisationId);
std::wstring BuildVRResourceQueryUrl(const std::wstring& chapter, const std::wstring& words,
                                     const std::wstring& subjectFilter, int32_t offset, int32_t count,
                                     int32_t userId, int64_t organisationId);
// The subject filter is taken for symmetry with the VR resources and not used.
std::wstring BuildVRCourseQueryUrl(const std::wstring& chapter, const std::wstring& words,
                                   const std::wstring& subjectFilter, int32_t offset, int32_t count, int32_t userId,
                                   int64_t organisationId);
std::wstring BuildQuestionQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                   int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildCoursewareObjectQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                           int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildNewWordQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                  int32_t count, int32_t userId, int64_t organisationId);
std::wstring BuildEBookQueryUrl(const std::wstring& book, const std::wstring& words, int32_t offset, int32_t count,
                                int32_t userId, int64_t organisationId);
std::wstring BuildExperimentObjectQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                           int32_t count, int32_t userId, int64_t organisationId);

// Count queries of the list bar: one item from offset 1; a non-zero owner is
// a school library, 0 the public one.
std::wstring BuildCoursewareQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner);
std::wstring BuildImageQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner);
std::wstring BuildVolumeQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner);
std::wstring BuildVideoQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner);
std::wstring BuildFlashQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner);
std::wstring BuildTemplateSearchUrlSimple(const std::wstring& phase, const std::wstring& subject,
                                          const std::wstring& words, int64_t owner);
std::wstring BuildPPTTemplateQueryUrlSimple(const std::wstring& phase, const std::wstring& subject,
                                            const std::wstring& words, int64_t owner);
std::wstring Build3DResourceQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner);
std::wstring BuildVRResourceQueryUrlSimple(const std::wstring& chapter, const std::wstring& words,
                                           const std::wstring& subjectFilter, int64_t owner);
std::wstring BuildQuestionQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner);
std::wstring BuildCoursewareObjectQueryUrlSimple(const std::wstring& chapter, const std::wstring& words,
                                                 int64_t owner);
std::wstring BuildNewWordQueryUrlSimple(const std::wstring& chapter, const std::wstring& words);
std::wstring BuildExperimentObjectQueryUrlSimple(const std::wstring& chapter, const std::wstring& words);
