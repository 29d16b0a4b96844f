#include "cloud/url/platform_urls.h"

#include "cloud/url/query_value.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

std::wstring ResourcePath(const wchar_t* collection, const std::wstring& resourceId, const wchar_t* action,
                          int32_t userId) {
  return FillQueryFormat(L"/v0.6/{collection}/{id}/{action}?uid={uid}", {{L"collection", collection},
                                                                        {L"id", EncodeQueryValue(resourceId)},
                                                                        {L"action", action},
                                                                        {L"uid", std::to_wstring(userId)}});
}

std::wstring CategoryDataPath(const wchar_t* format, const std::wstring& words, int32_t offset, int32_t count) {
  return FillQueryFormat(format, {{L"words", UrlEncodeComponent(WideToUtf8(words))},
                                  {L"offset", std::to_wstring(offset)},
                                  {L"count", std::to_wstring(count)}});
}

}  // namespace

std::wstring BuildQuestionArchiveUrl(const std::wstring& resourceId, int32_t userId) {
  return ResourcePath(L"questions", resourceId, L"archive", userId);
}

std::wstring BuildCoursewareObjectArchiveUrl(const std::wstring& resourceId, int32_t userId) {
  return ResourcePath(L"coursewareobjects", resourceId, L"archive", userId);
}

std::wstring BuildEBookArchiveUrl(const std::wstring& resourceId, int32_t userId) {
  return ResourcePath(L"ebooks", resourceId, L"archive", userId);
}

std::wstring BuildQuestionArchiveInfoUrl(const std::wstring& resourceId, int32_t userId) {
  return ResourcePath(L"questions", resourceId, L"archiveinfo", userId);
}

std::wstring BuildCoursewareObjectArchiveInfoUrl(const std::wstring& resourceId, int32_t userId) {
  return ResourcePath(L"coursewareobjects", resourceId, L"archiveinfo", userId);
}

std::wstring BuildEBookArchiveInfoUrl(const std::wstring& resourceId, int32_t userId) {
  return ResourcePath(L"ebooks", resourceId, L"archiveinfo", userId);
}

std::wstring BuildCategoryDataSearchUrl(const std::wstring& words, int32_t offset, int32_t count) {
  return CategoryDataPath(L"/v0.6/categories/$S/datas?words={words}&limit=({offset},{count})", words, offset, count);
}

std::wstring BuildPFCategoryDataSearchUrl(const std::wstring& words, int32_t offset, int32_t count) {
  return CategoryDataPath(L"/v0.6/categories/PF/datas?words={words}&limit=({offset},{count})&coverage=Org/zv/", words,
                          offset, count);
}

std::wstring BuildSchoolSearchByNameUrl(const std::wstring& schoolName) {
  return L"/v06/schools?school_name=" + UrlEncodeComponent(WideToUtf8(schoolName));
}

std::wstring BuildSchoolSearchByAreaUrl(const std::wstring& areaCode) {
  return L"/v06/schools?area_code=" + UrlEncodeComponent(WideToUtf8(areaCode));
}
