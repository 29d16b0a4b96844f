// The filter choices of a see-more window, kept by value: a category level by
// its code and title, a chapter or section by its guid and title. Nothing
// here points into the category or chapter trees, which answers may replace
// while the window is open.
#pragma once

#include <string>

struct SCategoryChoice {
  std::wstring code;
  std::wstring title;

  bool Empty() const { return code.empty(); }
};

struct SChapterChoice {
  std::wstring guid;
  std::wstring title;

  bool Empty() const { return guid.empty(); }
};

// What "view" saw: the four category levels, the chapter and the section
// (empty when the teacher looked at a whole chapter).
struct SSeeMoreFilterSnapshot {
  SCategoryChoice grade;
  SCategoryChoice subject;
  SCategoryChoice edition;
  SCategoryChoice subEdition;
  SChapterChoice chapter;
  SChapterChoice section;

  // The section's guid when there is one, else the chapter's.
  const std::wstring& Guid() const { return section.Empty() ? chapter.guid : section.guid; }
};
