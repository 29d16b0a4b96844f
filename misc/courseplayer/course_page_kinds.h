// What each kind of page the course player shows sets before it loads: the
// title, whether the floating add-question window stays away, whether the
// page's address reports make a breadcrumb, and the family the question
// service reads an address in. Kinds without a row (8, 9 and unknown ones)
// keep what the page before them set.
#pragma once

namespace course_play {

struct SCoursePageKind {
  int kind;
  int titleText;        // a language text id, or 0 when `title` is the text itself
  const wchar_t* title;
  bool suppressed;
  bool breadcrumb;
  int family;
};

inline constexpr int kIndexPage = 1;
inline constexpr int kEditorPage = 2;
inline constexpr int kQuestionPreview = 3;

// The kind's row, or null when the kind keeps the previous settings.
const SCoursePageKind* FindCoursePageKind(int kind);

}  // namespace course_play
