// The fixed paths of the resource platform besides its list queries: archive
// and archive-state paths of the packed resource kinds, the category-data
// searches and the school look-ups of the administration host. Free functions
// without state, like the list query builders; every inserted value is
// percent-encoded, so an identifier or a word never adds a parameter.
#pragma once

#include <cstdint>
#include <string>

std::wstring BuildQuestionArchiveUrl(const std::wstring& resourceId, int32_t userId);
std::wstring BuildCoursewareObjectArchiveUrl(const std::wstring& resourceId, int32_t userId);
std::wstring BuildEBookArchiveUrl(const std::wstring& resourceId, int32_t userId);
std::wstring BuildQuestionArchiveInfoUrl(const std::wstring& resourceId, int32_t userId);
std::wstring BuildCoursewareObjectArchiveInfoUrl(const std::wstring& resourceId, int32_t userId);
std::wstring BuildEBookArchiveInfoUrl(const std::wstring& resourceId, int32_t userId);

// Always carry "words=", also for empty words.
std::wstring BuildCategoryDataSearchUrl(const std::wstring& words, int32_t offset, int32_t count);
std::wstring BuildPFCategoryDataSearchUrl(const std::wstring& words, int32_t offset, int32_t count);

// Paths of the administration host ("/v06/", not "/v0.6/").
std::wstring BuildSchoolSearchByNameUrl(const std::wstring& schoolName);
std::wstring BuildSchoolSearchByAreaUrl(const std::wstring& areaCode);
