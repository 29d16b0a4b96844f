// The query paths of the outside content source's lessons service, all under
// "/index.php" on its own host (requested by ZVCloudVexaDownload). Every value
// a caller gives is percent-encoded, so a chapter id, filter or keyword with
// "&", "?", "#" or "%" stays one value and adds no parameter of its own. A
// filter whose value is empty is left out.
#pragma once

#include <cstdint>
#include <string>

// The second text is not part of the path (callers pass an empty one).
std::wstring BuildVexaTextbookLessonsUrl(const std::wstring& chapterId, const std::wstring& unused, int32_t start,
                                         int32_t count);
std::wstring BuildVexaClassifySearchUrl(const std::wstring& style, const std::wstring& scene,
                                        const std::wstring& space, const std::wstring& bedroom,
                                        const std::wstring& area, int32_t start, int32_t count);
std::wstring BuildVexaMaterialSearchUrl(const std::wstring& cid0, const std::wstring& cid1, const std::wstring& cid2,
                                        int32_t start, int32_t count);
std::wstring BuildVexaClassifyKeywordUrl(const std::wstring& keyword, int32_t start, int32_t count);
std::wstring BuildVexaMaterialKeywordUrl(const std::wstring& keyword, int32_t start, int32_t count);
