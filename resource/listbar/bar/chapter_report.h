// Tells the chapter service which chapter the signed-in teacher works in, so
// that the next login elsewhere restores it. The service takes a form body
// over plain HTTP on port 80, as it has always been reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct SChapterReport {
  uint32_t account = 0;
  std::wstring loginName;
  std::wstring phase, grade, subject, edition, subEdition, chapter, gradeTitle;
};

inline constexpr size_t kChapterBodyLimit = 1023;

// "Account=%d&UserName=%s&Chapter=phase/grade/subject/edition/sub-edition/
// chapter/grade title", every value percent-coded so that no "&", "=" or "/"
// in it adds a field or a level. Nothing for no account, a missing code or
// chapter, or a body over 1023 characters (logged, without the body).
std::optional<std::string> BuildChapterBody(const SChapterReport& report);
// The grade names of the junior phase as the service keeps them (texts 116013
// to 116018: the grade's long name becomes its short one).
std::wstring ServiceGradeTitle(const std::wstring& title);
// Reports the current chapter from the category tree and the session; false when nothing went.
bool ReportCurrentChapter(const std::wstring& chapter);
