// Chooses the course source as a teacher's course record does: a one-chapter
// tree of its own, the record naming the source, and the chapter made current
// (which announces it and stores its guid).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"

namespace orva::test {

// Writes the course record naming the source, with no category chosen; the next chapter made current reads it.
inline void WriteCourseRecord(bool vexa) {
  CCategoryTree* categories = CCategoryTree::GetInstance();
  for (auto setter : {&CCategoryTree::SetPhaseCode, &CCategoryTree::SetGradeCode, &CCategoryTree::SetSubjectCode,
                      &CCategoryTree::SetEditionCode, &CCategoryTree::SetSubEditionCode}) {
    (categories->*setter)(L"");
  }
  CProfileFile(ProgramPath(L"Setting\\Config.ini"))
      .WriteString(L"config", L"CourseRecord", vexa ? L"Vexa/p/g/s/e/x" : L"K12/p/g/s/e/x");
}

inline void UseCourseSource(bool vexa) {
  auto chapters = std::make_unique<CChapterTree>();
  ASSERT_EQ(chapters->ParseChapters(R"({"total":1,"items":[{"title":"C","identifier":"G","parent":"B"}]})"), 1);
  AdoptChapterTree(std::move(chapters));
  WriteCourseRecord(vexa);
  ASSERT_TRUE(SetCurrentChapter(L"G", L"C", 0));
  ASSERT_EQ(IsVexaSource(), vexa);
}

}  // namespace orva::test
