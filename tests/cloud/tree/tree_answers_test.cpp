#include <gtest/gtest.h>

#include <string>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/tree_answers.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

class TreeAnswers : public orva::test::ProgramFolderTest {
 protected:
  static std::wstring StoredBook() {
    return CProfileFile(ProgramPath(L"Setting\\Config.ini")).GetString(L"config", L"BookGuid", L"none");
  }
};

TEST_F(TreeAnswers, RelationsAnswerCreatesTheTreeEvenWhenRefused) {
  CCategoryTree* tree = nullptr;
  EXPECT_EQ(ParseCategoryRelationsAnswer("[", &tree, 1, 0), 0);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree, CCategoryTree::Existing());
  const std::string answer = R"([{"level":1,"items":[{"identifier":"p","target":{"title":"P","zv_code":"p"}}]}])";
  EXPECT_EQ(ParseCategoryRelationsAnswer(answer.data(), &tree, static_cast<int>(answer.size()), 0), 1);
  const std::string grades = R"([{"level":2,"items":[{"identifier":"g","target":{"title":"G","zv_code":"g"}}]}])";
  EXPECT_EQ(ParseCategoryRelationsLevelAnswer(grades.data(), static_cast<int>(grades.size()), L"p", L"", L"", L""), 1);
  EXPECT_NE(tree->FindNodeByPath(L"p", L"g", L"", L"", L""), nullptr);
}

TEST_F(TreeAnswers, FirstTeachingMaterialBecomesTheCurrentBook) {
  const std::string answer =
      R"({"total":3,"items":[{"identifier":"G","title":"T"},{"identifier":"H","title":"U"}]})";
  std::wstring book;
  ASSERT_TRUE(ParseTeachingMaterialAnswer(answer.data(), book, static_cast<int>(answer.size())));
  EXPECT_EQ(book, L"G");
  EXPECT_EQ(GetCurrentBookGuid(), L"G");
  EXPECT_EQ(GetCurrentBookTitle(), L"T");
  EXPECT_EQ(StoredBook(), L"G");
  // Neither a refused answer nor an empty page forgets the book.
  for (const std::string other : {R"({"items":[{"identifier":"X"}]})", R"({"total":0,"items":[]})", "{"}) {
    EXPECT_FALSE(ParseTeachingMaterialAnswer(other.data(), book, static_cast<int>(other.size()))) << other;
    EXPECT_EQ(GetCurrentBookGuid(), L"G");
    EXPECT_EQ(StoredBook(), L"G");
  }
}

TEST_F(TreeAnswers, ChaptersAnswerGoesToTheGivenTree) {
  const std::string answer = R"({"total":1,"items":[{"teaching_material":"M","title":"T","identifier":"c","parent":"M"}]})";
  CChapterTree tree;
  EXPECT_EQ(ParseChapterTreeAnswer(answer.data(), static_cast<int>(answer.size()), &tree), 1);
  EXPECT_NE(tree.FindNodeByGuid(L"c"), nullptr);
  EXPECT_EQ(ParseChapterTreeAnswer(answer.data(), static_cast<int>(answer.size()), nullptr), 0);
}

}  // namespace
