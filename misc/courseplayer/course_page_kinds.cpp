/*
 * Finds the settings of a page kind by a linear search through a constant table. The returned row
 * has static storage, so callers never free it.
 */
#include "misc/courseplayer/course_page_kinds.h"

#include <algorithm>
#include <iterator>

namespace course_play {

namespace {

// A row whose text id is 0 must have a title, because ShowUrl then builds a string from that
// pointer.
constexpr SCoursePageKind kKinds[] = {
    {kIndexPage, 112002, nullptr, true, true, 1},
    {kEditorPage, 112003, nullptr, true, true, 2},
    {kQuestionPreview, 112004, nullptr, false, false, 2},
    {4, 112005, nullptr, true, false, 2},
    {5, 0, L"布置作业", true, false, 2},
    {6, 0, L"校本库后台管理系统", true, false, 2},
    {7, 0, L"IM", true, false, 2},
    {10, 0, L"帮助", true, false, 2},
};

}  // namespace

const SCoursePageKind* FindCoursePageKind(int kind) {
  const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [kind](const SCoursePageKind& row) { return row.kind == kind; });
  return found == std::end(kKinds) ? nullptr : found;
}

}  // namespace course_play
