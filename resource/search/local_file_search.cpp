/*
 * Finds the imported files that match a typed keyword and hands them to the group explorer. The
 * keyword is folded to lower case and split into words once; an entry is then tested against them
 * in memory, and only a match costs a look at the disk. Publishing stores the results with the
 * explorer before it broadcasts the event, so a listener finds them in place.
 */
#include "resource/search/local_file_search.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/events/event_bus.h"
#include "core/helpers/file_type_table.h"
#include "core/text/program_paths.h"

namespace {

std::wstring Folded(std::wstring text) {
  std::ranges::transform(text, text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

std::vector<std::wstring> WordsOf(const std::wstring& keyword) {
  std::vector<std::wstring> words;
  std::wistringstream in(Folded(keyword));
  for (std::wstring word; in >> word;) words.push_back(word);
  return words;
}

// The words may be spread over both names: "algebra test" finds an entry titled "Algebra" whose
// file is test1.pptx. An empty word list would match everything, which is why FindLocalFiles
// returns early on one.
bool Matches(const SLocalResourceEntry& entry, const std::vector<std::wstring>& words) {
  const std::wstring title = Folded(entry.title);
  const std::wstring file = Folded(FromFsPath(ToFsPath(entry.name).filename()));
  return std::ranges::all_of(words, [&](const std::wstring& word) {
    return title.find(word) != std::wstring::npos || file.find(word) != std::wstring::npos;
  });
}

bool StillThere(const std::wstring& path) {
  // With an error code passed in, exists reports a failed lookup as false instead of throwing, so
  // such an entry simply drops out.
  std::error_code error;
  return !path.empty() && std::filesystem::exists(ToFsPath(path), error);
}

}  // namespace

LocalSearchResults FindLocalFiles(const LocalFileMap& catalogue, const std::wstring& keyword) {
  LocalSearchResults results;
  const std::vector<std::wstring> words = WordsOf(keyword);
  if (words.empty()) return results;
  for (const auto& [category, entries] : catalogue) {
    for (const SLocalResourceEntry& entry : entries) {
      if (!Matches(entry, words) || !StillThere(entry.name)) continue;
      // The list keeps a type of its own (a category number, none in older lists): a card takes the file's kind.
      results[category].push_back({entry.name, entry.title, entry.chapter, GetFileTypeId(FileTypes(), entry.name)});
    }
  }
  return results;
}

void PublishLocalSearchResults(const std::wstring& keyword) {
  CGroupExplorerUI* explorer = CGroupExplorerUI::GetInstance();
  CLocalCatalogue* catalogue = explorer->LocalCatalogue();
  explorer->SetLocalSearchResults(catalogue != nullptr ? FindLocalFiles(catalogue->Folders(), keyword)
                                                       : LocalSearchResults(),
                                  keyword);
  BroadcastEvent(kLocalSearchResultsEvent, 0, 0);
}
