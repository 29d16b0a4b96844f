/*
 * Picks the save filter by comparing the end of a path with the known extensions.
 */
#include "ppt/office/document_format.h"

#include <cwctype>

#include "unowrap/uno_document.h"

namespace {

// Only the text is folded to lower case, so the suffix must be passed in lower case.
bool EndsWithIgnoringCase(const std::wstring& text, const std::wstring& suffix) {
  if (text.size() < suffix.size()) return false;
  const size_t start = text.size() - suffix.size();
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (static_cast<wchar_t>(std::towlower(text[start + i])) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

// "Lesson.PPTX" gives the 2007 filter, and "lesson.odp" or a path without an extension falls
// through to kImpressFilter.
int DocumentFormatOfPath(const std::wstring& path) {
  if (EndsWithIgnoringCase(path, L".pptx")) return UNO::kPowerPoint2007Filter;
  if (EndsWithIgnoringCase(path, L".ppt")) return UNO::kPowerPoint97Filter;
  return UNO::kImpressFilter;
}
