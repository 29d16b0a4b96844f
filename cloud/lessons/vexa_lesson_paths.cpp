#include "cloud/lessons/vexa_lesson_paths.h"

#include <initializer_list>
#include <utility>

#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

using SFilter = std::pair<const wchar_t*, const std::wstring*>;

std::wstring Encoded(const std::wstring& value) { return UrlEncodeComponent(WideToUtf8(value)); }

std::wstring Page(int32_t start, int32_t count) {
  return L"&start=" + std::to_wstring(start) + L"&count=" + std::to_wstring(count);
}

std::wstring SearchPath(const wchar_t* controller, std::initializer_list<SFilter> filters, int32_t start,
                        int32_t count) {
  std::wstring path = std::wstring(L"/index.php?c=") + controller + L"&a=search";
  for (const auto& [name, value] : filters) {
    if (!value->empty()) path += std::wstring(L"&") + name + L"=" + Encoded(*value);
  }
  return path + Page(start, count);
}

}  // namespace

std::wstring BuildVexaTextbookLessonsUrl(const std::wstring& chapterId, const std::wstring&, int32_t start,
                                         int32_t count) {
  return L"/index.php?c=lessons_textbook&a=index&chapter_id=" + Encoded(chapterId) + Page(start, count);
}

std::wstring BuildVexaClassifySearchUrl(const std::wstring& style, const std::wstring& scene,
                                        const std::wstring& space, const std::wstring& bedroom,
                                        const std::wstring& area, int32_t start, int32_t count) {
  return SearchPath(L"lessons_classify",
                    {{L"style", &style}, {L"scene", &scene}, {L"space", &space}, {L"bedroom", &bedroom},
                     {L"area", &area}},
                    start, count);
}

std::wstring BuildVexaMaterialSearchUrl(const std::wstring& cid0, const std::wstring& cid1, const std::wstring& cid2,
                                        int32_t start, int32_t count) {
  return SearchPath(L"lessons_material", {{L"cid0", &cid0}, {L"cid1", &cid1}, {L"cid2", &cid2}}, start, count);
}

std::wstring BuildVexaClassifyKeywordUrl(const std::wstring& keyword, int32_t start, int32_t count) {
  return SearchPath(L"lessons_classify", {{L"keyword", &keyword}}, start, count);
}

std::wstring BuildVexaMaterialKeywordUrl(const std::wstring& keyword, int32_t start, int32_t count) {
  return SearchPath(L"lessons_material", {{L"keyword", &keyword}}, start, count);
}
