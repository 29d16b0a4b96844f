#include "cloud/url/resource_query_urls.h"

#include "cloud/url/query_value.h"
#include "cloud/url/rights_level.h"

namespace {

constexpr size_t kShortPathLimit = 1023;
constexpr size_t kQueryLimit = 2047;

// One list query: its format with {tokens}, its public include list and what a
// scoped (personal or school) query appends to it; fixed lists append nothing.
struct SListQuery {
  const wchar_t* format;
  const wchar_t* include;
  const wchar_t* scopedAddition;
};

constexpr wchar_t kQueryHead[] = L"?words{words}&limit=({offset},{count})&include={include}";

const SListQuery kCoursewares{
    L"/v0.6/coursewares/actions/query{head}&category&relation{relation}&coverage={scope}"
    L"&category=$F010003&category=$F060005&category=$F010004",
    L"TI,LC", L",CG"};
const SListQuery kImages{L"/v0.6/assets/actions/query{head}&category=$RA0101&relation{relation}&coverage={scope}",
                         L"TI", L",CG,LC"};
const SListQuery kVolumes{
    L"/v0.6/assets/actions/query{head}&category=$RA0102&category_exclude=$F020004&relation{relation}"
    L"&coverage={scope}",
    L"TI", L",CG,LC"};
const SListQuery kVideos{
    L"/v0.6/assets/actions/query{head}&category=$RA0103&category_exclude=$F030043&relation{relation}"
    L"&coverage={scope}",
    L"TI", L",CG,LC"};
const SListQuery kFlashes{L"/v0.6/assets/actions/query{head}&category=$RA0104&relation{relation}&coverage={scope}",
                          L"TI", L",CG,LC"};
const SListQuery kTemplateSearch{
    L"/v0.6/assets/actions/query{head}&category=$RA0501&prop=status eq CREATED&category{extra}&coverage={scope}",
    L"TI", L",CG,LC"};
const SListQuery kPPTTemplates{
    L"/v0.6/assets/actions/query{head}&category=$RA0501 and $F050003&category{extra}&coverage={scope}", L"TI,LC",
    L",CG"};
const SListQuery k3DResources{
    L"/v0.6/assets/actions/query{head}&category=$RT0209 and $F070004&category=$RA0106 and $F070004"
    L"&category=$RA0106 and $F080001&relation{relation}&coverage={scope}{tail}",
    L"TI,LC", L",CG"};
const SListQuery k3DByCategory{
    L"/v0.6/assets/actions/query{head}&category={extra}&relation{relation}&coverage={scope}{tail}", L"TI,LC",
    L",CG"};
const SListQuery kVRResources{
    L"/v0.6/assets/actions/query{head}&category=$RT0400 and $F070004{extra}&category=$RT0402{extra}"
    L"&category=$RT0403{extra}&relation{relation}&coverage={scope}{tail}",
    L"TI,LC", L",CG"};
const SListQuery kVRCourses{L"/v0.6/coursewares/actions/query{head}&coverage={scope}&relation{relation}&category=$RT0101",
                            L"TI,LC", L",CG"};
const SListQuery kQuestions{
    L"/v0.6/questions/actions/query{head}&category=$RE0200&category_exclude=$RE0211,$RE0206,$RE0217"
    L"&relation{relation}&prop=status ne CREATING&coverage={scope}",
    L"TI,CG,LC", L""};
const SListQuery kCoursewareObjects{
    L"/v0.6/coursewareobjects/actions/query{head}&relation{relation}&category=$RE04*&prop=status ne CREATING"
    L"&coverage={scope}",
    L"TI,CG,LC", L""};
const SListQuery kNewWords{
    L"/v0.6/coursewareobjects/actions/query{head}&relation{relation}&category=$RT0303"
    L"&coverage=RSD/workspace/ASSEMBLE&coverage={scope}&reverse=true",
    L"TI,CG,LC", L""};
const SListQuery kEBooks{L"/v0.6/ebooks/actions/query{head}&relation{relation}&coverage={scope}", L"TI,CG,LC", L""};
const SListQuery kExperimentObjects{
    L"/v0.6/coursewareobjects/actions/query{head}&relation{relation}&category=$RT0600&coverage={scope}", L"TI,CG,LC",
    L""};

// What one call asks, besides the query's own fixed text.
struct SListArguments {
  std::wstring relation;  // "=chapters/<c>/ASSOCIATE" or empty
  std::wstring words;
  int32_t offset = 0;
  int32_t count = 0;
  int32_t userId = 0;
  int64_t organisationId = 0;
  std::wstring extra;  // template pattern, 3D category filter or VR subject filter
  std::wstring tail;   // status switch and ordering of the 3D and VR queries
};

std::wstring ChapterRelation(const std::wstring& chapter) {
  return chapter.empty() ? std::wstring() : L"=chapters/" + EncodeQueryValue(chapter) + L"/ASSOCIATE";
}

std::wstring WordsPart(const std::wstring& words) {
  return words.empty() ? std::wstring() : L"=" + EncodeQueryValue(words);
}

std::wstring BuildListQuery(const SListQuery& query, const SListArguments& arguments) {
  std::wstring include = query.include;
  std::wstring scope = L"Org/zv/";
  if (arguments.userId != 0) {
    scope = L"User/" + std::to_wstring(arguments.userId) + L"/";
    include += query.scopedAddition;
  } else if (arguments.organisationId != 0) {
    scope = L"Org/" + std::to_wstring(arguments.organisationId) + L"/";
    include += query.scopedAddition;
  }
  const std::wstring format = FillQueryFormat(query.format, {{L"head", kQueryHead}});
  return WithinQueryLimit(FillQueryFormat(format, {{L"words", WordsPart(arguments.words)},
                                                   {L"offset", std::to_wstring(arguments.offset)},
                                                   {L"count", std::to_wstring(arguments.count)},
                                                   {L"include", include},
                                                   {L"relation", arguments.relation},
                                                   {L"scope", scope},
                                                   {L"extra", arguments.extra},
                                                   {L"tail", arguments.tail}}),
                          kQueryLimit);
}

std::wstring ChapterQuery(const SListQuery& query, const std::wstring& chapter, const std::wstring& words,
                          int32_t offset, int32_t count, int32_t userId, int64_t organisationId) {
  return BuildListQuery(query, {ChapterRelation(chapter), words, offset, count, userId, organisationId, L"", L""});
}

std::wstring TemplatePattern(const std::wstring& phase, const std::wstring& subject) {
  if (phase.empty() || subject.empty()) {
    return std::wstring();
  }
  return L"=K12/" + EncodeQueryValue(phase) + L"//" + EncodeQueryValue(subject) + L"//";
}

std::wstring StatusAndOrdering() {
  return std::wstring(CurrentRightsLevel() == 2 ? L"&force_status=true" : L"") + L"&orderby=viplevel desc";
}

std::wstring RelationsUrl(const wchar_t* rootWord, const std::wstring& firstCode, const std::wstring& secondCode) {
  std::wstring url = std::wstring(L"/v0.6/categories/relations?patternPath=") + rootWord;
  if (!firstCode.empty()) {
    url += L"/" + EncodeQueryValue(firstCode);
    if (!secondCode.empty()) {
      url += L"/" + EncodeQueryValue(secondCode);
    }
  }
  return WithinQueryLimit(url, kShortPathLimit);
}

std::wstring TeachingMaterialUrl(const wchar_t* rootWord, const std::wstring& phase, const std::wstring& grade,
                                 const std::wstring& subject, const std::wstring& edition,
                                 const std::wstring& subEdition, int32_t offset, int32_t count) {
  if (grade.empty() || subject.empty() || edition.empty() || subEdition.empty()) {
    return std::wstring();
  }
  // A phase without grades of its own is its own grade: the grade level stays empty.
  const std::wstring levels = phase == grade ? L"/" + EncodeQueryValue(grade) + L"/"
                                             : L"/" + EncodeQueryValue(phase) + L"/" + EncodeQueryValue(grade);
  const std::wstring path = levels + L"/" + EncodeQueryValue(subject) + L"/" + EncodeQueryValue(edition) + L"/" +
                            EncodeQueryValue(subEdition);
  return WithinQueryLimit(std::wstring(L"/v0.6/teachingmaterials/actions/query?&include=TI,EDU,CG&category=") +
                              rootWord + path + L"&relation&coverage=Org/zv/&prop&words&limit=(" +
                              std::to_wstring(offset) + L"," + std::to_wstring(count) + L")",
                          kShortPathLimit);
}

}  // namespace

std::wstring BuildCategoryRelationsUrl(const std::wstring& firstCode, const std::wstring& secondCode) {
  return RelationsUrl(L"K12", firstCode, secondCode);
}

std::wstring BuildVexaCategoryRelationsUrl(const std::wstring& firstCode, const std::wstring& secondCode) {
  return RelationsUrl(L"Vexa", firstCode, secondCode);
}

std::wstring BuildTeachingMaterialQueryUrl(const std::wstring& phase, const std::wstring& grade,
                                           const std::wstring& subject, const std::wstring& edition,
                                           const std::wstring& subEdition, int32_t offset, int32_t count) {
  return TeachingMaterialUrl(L"K12", phase, grade, subject, edition, subEdition, offset, count);
}

std::wstring BuildVexaTeachingMaterialQueryUrl(const std::wstring& phase, const std::wstring& grade,
                                               const std::wstring& subject, const std::wstring& edition,
                                               const std::wstring& subEdition, int32_t offset, int32_t count) {
  return TeachingMaterialUrl(L"Vexa", phase, grade, subject, edition, subEdition, offset, count);
}

std::wstring BuildChapterSubitemsUrl(const std::wstring& book) {
  if (book.empty()) {
    return std::wstring();
  }
  return WithinQueryLimit(L"/v0.6/teachingmaterials/" + EncodeQueryValue(book) + L"/chapters/none/subitems",
                          kShortPathLimit);
}

std::wstring BuildCoursewareQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                     int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kCoursewares, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildImageQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kImages, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildVolumeQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                 int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kVolumes, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildVideoQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kVideos, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildFlashQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kFlashes, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildTemplateSearchUrl(const std::wstring& phase, const std::wstring& subject, const std::wstring& words,
                                    int32_t offset, int32_t count, int32_t userId, int64_t organisationId) {
  return BuildListQuery(kTemplateSearch,
                        {L"", words, offset, count, userId, organisationId, TemplatePattern(phase, subject), L""});
}

std::wstring BuildPPTTemplateQueryUrl(const std::wstring& phase, const std::wstring& subject,
                                      const std::wstring& words, int32_t offset, int32_t count, int32_t userId,
                                      int64_t organisationId) {
  return BuildListQuery(kPPTTemplates,
                        {L"", words, offset, count, userId, organisationId, TemplatePattern(phase, subject), L""});
}

std::wstring Build3DResourceQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                     int32_t count, int32_t userId, int64_t organisationId) {
  return BuildListQuery(k3DResources, {ChapterRelation(chapter), words, offset, count, userId, organisationId, L"",
                                       StatusAndOrdering()});
}

std::wstring Build3DResourceQueryUrlByCategory(const std::wstring& chapter, const std::wstring& words,
                                               const std::wstring& categoryCode, int32_t offset, int32_t count,
                                               int32_t userId, int64_t organisationId) {
  const std::wstring filter = categoryCode == L"PF000001000000" ? L"$RT0209 and $F070004 and "
                                                                : L"$RA0106 and $F080001 and ";
  return BuildListQuery(k3DByCategory, {ChapterRelation(chapter), words, offset, count, userId, organisationId,
                                        filter + EncodeQueryValue(categoryCode), StatusAndOrdering()});
}

std::wstring BuildVRResourceQueryUrl(const std::wstring& chapter, const std::wstring& words,
                                     const std::wstring& subjectFilter, int32_t offset, int32_t count,
                                     int32_t userId, int64_t organisationId) {
  const std::wstring filter = subjectFilter.empty() ? std::wstring() : L" and " + EncodeQueryValue(subjectFilter);
  return BuildListQuery(kVRResources, {ChapterRelation(chapter), words, offset, count, userId, organisationId, filter,
                                       StatusAndOrdering()});
}

std::wstring BuildVRCourseQueryUrl(const std::wstring& chapter, const std::wstring& words,
                                   const std::wstring& /*subjectFilter*/, int32_t offset, int32_t count,
                                   int32_t userId, int64_t organisationId) {
  return ChapterQuery(kVRCourses, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildQuestionQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                   int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kQuestions, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildCoursewareObjectQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                           int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kCoursewareObjects, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildNewWordQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                  int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kNewWords, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildEBookQueryUrl(const std::wstring& book, const std::wstring& words, int32_t offset, int32_t count,
                                int32_t userId, int64_t organisationId) {
  const std::wstring relation =
      book.empty() ? std::wstring() : L"=teachingmaterials/" + EncodeQueryValue(book) + L"/ASSOCIATE";
  return BuildListQuery(kEBooks, {relation, words, offset, count, userId, organisationId, L"", L""});
}

std::wstring BuildExperimentObjectQueryUrl(const std::wstring& chapter, const std::wstring& words, int32_t offset,
                                           int32_t count, int32_t userId, int64_t organisationId) {
  return ChapterQuery(kExperimentObjects, chapter, words, offset, count, userId, organisationId);
}

std::wstring BuildCoursewareQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner) {
  return BuildCoursewareQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildImageQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner) {
  return BuildImageQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildVolumeQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner) {
  return BuildVolumeQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildVideoQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner) {
  return BuildVideoQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildFlashQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner) {
  return BuildFlashQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildTemplateSearchUrlSimple(const std::wstring& phase, const std::wstring& subject,
                                          const std::wstring& words, int64_t owner) {
  return BuildTemplateSearchUrl(phase, subject, words, 1, 1, 0, owner);
}

std::wstring BuildPPTTemplateQueryUrlSimple(const std::wstring& phase, const std::wstring& subject,
                                            const std::wstring& words, int64_t owner) {
  return BuildPPTTemplateQueryUrl(phase, subject, words, 1, 1, 0, owner);
}

std::wstring Build3DResourceQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner) {
  return Build3DResourceQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildVRResourceQueryUrlSimple(const std::wstring& chapter, const std::wstring& words,
                                           const std::wstring& subjectFilter, int64_t owner) {
  return BuildVRResourceQueryUrl(chapter, words, subjectFilter, 1, 1, 0, owner);
}

std::wstring BuildQuestionQueryUrlSimple(const std::wstring& chapter, const std::wstring& words, int64_t owner) {
  return BuildQuestionQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildCoursewareObjectQueryUrlSimple(const std::wstring& chapter, const std::wstring& words,
                                                 int64_t owner) {
  return BuildCoursewareObjectQueryUrl(chapter, words, 1, 1, 0, owner);
}

std::wstring BuildNewWordQueryUrlSimple(const std::wstring& chapter, const std::wstring& words) {
  return BuildNewWordQueryUrl(chapter, words, 1, 1, 0, 0);
}

std::wstring BuildExperimentObjectQueryUrlSimple(const std::wstring& chapter, const std::wstring& words) {
  return BuildExperimentObjectQueryUrl(chapter, words, 1, 1, 0, 0);
}
