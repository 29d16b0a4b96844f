// What an e-book package on the platform holds besides its source file: a
// catalog of chapters, each with the ids of its pages (resources/catalog.json
// beside the source), and a page list that maps page ids to page images
// (pages/imageBookPage.xml). These read them, and pick the pages of the
// chapter the teacher is on by the titles of that chapter and its parents.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/setting_keys.h"

struct SEBookChapter {
  std::wstring id;
  std::wstring name;
  std::vector<std::wstring> pageIds;
  std::vector<std::unique_ptr<SEBookChapter>> children;
};
using EBookChapters = std::vector<std::unique_ptr<SEBookChapter>>;

inline constexpr wchar_t kEBookCatalogFile[] = L"/resources/catalog.json";
inline constexpr wchar_t kEBookPageListFile[] = L"/pages/imageBookPage.xml";

// The package file beside the source: the address up to its last "/", then
// `relative`; an address without "/" stays as it is.
std::wstring EBookPackageFile(const std::wstring& downloadAddress, const wchar_t* relative);

namespace setting {
// How many levels of an e-book catalog's chapters are read.
inline constexpr SSettingKey kEBookCatalogDepth{L"EduPlatformSetting", L"EBookCatalogDepth", L"32"};
}  // namespace setting
inline constexpr size_t kEBookCatalogChapters = 10000;

// The chapters of the catalog's top-level array, with their children down to
// `depth` levels (the top level is the first) and at most `nodes` chapters in
// all, in document order; what lies beyond is dropped and logged. A catalog
// that does not parse gives none, and a damaged member ends the reading with
// the chapters read so far.
EBookChapters ReadEBookCatalog(const std::string& json, int depth = 32, size_t nodes = kEBookCatalogChapters);

// The page image addresses of the page list for the ids in order (an id with
// several entries gives each, an id without entries none); nothing when the
// list does not parse or lacks the e-book content module or its items.
std::optional<std::vector<std::wstring>> ReadEBookPageList(const std::string& xml,
                                                           const std::vector<std::wstring>& pageIds);

// The page ids of the chapter whose title path (topmost first, the current
// chapter last) the catalog's names match with spaces removed: each title
// but the last descends into the children of its matching chapter, a title
// matching nothing leaves the level as it was, and the last matching chapter
// of the level for the last title wins. The stored names lose their spaces.
std::vector<std::wstring> CollectChapterPageIds(EBookChapters& chapters, const std::vector<std::wstring>& titlePath);

// The title path of the current chapter of the teaching-material tree, its
// ancestors with empty titles left out; empty when there is no current chapter.
std::vector<std::wstring> CurrentChapterTitlePath();
