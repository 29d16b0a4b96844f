// The e-book package's files: where they lie beside the source, the chapter
// the teacher is on picked from the catalog by the titles of its path, the
// page images of the page list for the chapter's ids, and the title path of
// the current chapter of the teaching-material tree.
#include <gtest/gtest.h>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/chapter_tree.h"
#include "core/text/string_convert.h"
#include "resource/download/ebook_package.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using Ids = std::vector<std::wstring>;

// Checks the package readers on text held in memory, with no download involved. The catalog text
// becomes a tree of chapters, a path of titles picks the page ids of one chapter, and the page
// list turns those ids into image addresses. The last test takes the title path from the global
// chapter tree, the source of such paths. This catalog repeats "Lesson 2" on two levels and has
// two names that are equal without spaces, so that each matching rule gives different ids.
constexpr const char* kCatalog = R"([
  {"id": "u1", "name": "Unit 1", "page_ids": ["p1"], "extra": 3,
   "childrens": [{"id": "l2", "name": "Lesson 2", "page_ids": ["p5", "p6"]}]},
  {"id": "l2top", "name": "Lesson 2", "page_ids": ["p9"]},
  {"id": "u3", "name": "Unit3", "page_ids": ["p7"]},
  {"id": "u3b", "name": "Unit 3", "page_ids": ["p8"]}
])";

TEST(EBookPackage, ThePackagesFilesLieBesideTheSource) {
  EXPECT_EQ(EBookPackageFile(L"x/y/book.pdf", kEBookCatalogFile), L"x/y/resources/catalog.json");
  EXPECT_EQ(EBookPackageFile(L"x/y/book.pdf", kEBookPageListFile), L"x/y/pages/imageBookPage.xml");
  // Without a slash there is no folder to build on, and the source comes back unchanged.
  EXPECT_EQ(EBookPackageFile(L"book.pdf", kEBookCatalogFile), L"book.pdf");
  EXPECT_EQ(EBookPackageFile(L"", kEBookCatalogFile), L"");
}

TEST(EBookPackage, TheChapterIsPickedByTheTitlesOfItsPathWithSpacesIgnored) {
  struct SCase {
    const char* name;
    Ids path;
    Ids pages;
  };
  // A title that matches leads down into that chapter's children; one that does not leaves the
  // search on its level. So Unit 1, Lesson 2 ends at l2 with p5 and p6, while Unit 9, Lesson 2
  // stays at the top and finds l2top with p9.
  const SCase cases[] = {
      {"a name with a space matches the title without", {L"Unit1"}, {L"p1"}},
      {"the current chapter among its parent's children", {L"Unit 1", L"Lesson 2"}, {L"p5", L"p6"}},
      {"a parent matching nothing leaves the top level", {L"Unit 9", L"Lesson 2"}, {L"p9"}},
      {"the later of two equal chapters", {L"Unit3"}, {L"p8"}},
      {"a title nothing matches", {L"Unit 7"}, {}},
      {"no current chapter", {}, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, because collecting the ids changes the names in the chapters it is
    // given.
    EBookChapters chapters = ReadEBookCatalog(kCatalog);
    ASSERT_EQ(chapters.size(), 4u);
    EXPECT_EQ(CollectChapterPageIds(chapters, c.path), c.pages);
  }
  EBookChapters chapters = ReadEBookCatalog(kCatalog);
  CollectChapterPageIds(chapters, {L"Unit1"});
  EXPECT_EQ(chapters[0]->name, L"Unit1") << "the stored name loses its space";
  EXPECT_EQ(chapters[0]->children[0]->id, L"l2");
}

TEST(EBookPackage, ADamagedCatalogKeepsTheChaptersReadBeforeTheDamage) {
  EXPECT_TRUE(ReadEBookCatalog("not json").empty());
  // The object inside the page_ids of "b" is the damage. Chapter "b" is dropped whole, while "a",
  // complete by then, stays.
  const EBookChapters chapters =
      ReadEBookCatalog(R"([{"id": "a", "name": "A", "page_ids": ["p1"]}, {"id": "b", "page_ids": [{"no": 1}]}])");
  ASSERT_EQ(chapters.size(), 1u);
  EXPECT_EQ(chapters[0]->pageIds, (Ids{L"p1"}));
}

TEST(EBookPackage, ACatalogIsReadToItsDepthAndChapterCapOnly) {
  // Forty levels, one chapter each, level i named "L<i>".
  std::string deep = "[]";
  // Built from the inside out: level 40 wraps the empty list and level 1 ends up outermost.
  for (int level = 40; level >= 1; --level) {
    deep = R"([{"id": "c)" + std::to_string(level) + R"(", "name": "L)" + std::to_string(level) +
           R"(", "page_ids": [], "childrens": )" + deep + "}]";
  }
  // Follows the first child only, which is enough as each level holds one chapter.
  const auto levels = [](const EBookChapters& chapters) {
    int count = 0;
    for (const EBookChapters* level = &chapters; !level->empty(); level = &level->front()->children) ++count;
    return count;
  };
  EXPECT_EQ(levels(ReadEBookCatalog(deep)), 32) << "the default depth";
  EXPECT_EQ(levels(ReadEBookCatalog(deep, 3)), 3);
  EXPECT_EQ(levels(ReadEBookCatalog(deep, 0)), 0);
  // The cap of 2 counts children as well: a and a1 use it up, so a2 and b are left out.
  const EBookChapters capped = ReadEBookCatalog(
      R"([{"id": "a", "childrens": [{"id": "a1"}, {"id": "a2"}]}, {"id": "b"}])", 32, 2);
  ASSERT_EQ(capped.size(), 1u) << "chapters in document order up to the cap";
  ASSERT_EQ(capped[0]->children.size(), 1u);
  EXPECT_EQ(capped[0]->children[0]->id, L"a1");
}

// A module with another addonId stands first and also has an entry "a", with wrong.png. A reader
// that took the first module, or all of them, would return that image.
std::string PageList(const char* addonId, const std::string& items) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?><page><head/><modules>)") +
         R"(<module addonId="Other"><properties><property><items><item><a name="id" value="a"/>)" +
         R"(<b type="image" value="wrong.png"/></item></items></property></properties></module>)" +
         "<module addonId=\"" + addonId + "\"><properties><property name=\"pages\"><items>" + items +
         "</items></property></properties></module></modules></page>";
}

TEST(EBookPackage, ThePageListGivesTheImagesOfTheChaptersIdsInTheirOrder) {
  const std::string items =
      R"(<item><v name="id" value="a"/><v type="image" value="img/a.png"/></item>)"
      R"(<item><v name="id" value="b"/><v type="image" value="img/b.png"/></item>)"
      R"(<item><v name="id" value="b"/><v type="image" value="img/b2.png"/></item>)"
      R"(<item><v name="id" value="c"/><v type="text" value="img/c.png"/></item>)"
      R"(<item><v name="id" value="页"/><v type="image" value="img/页.png"/></item>)";
  struct SCase {
    const char* name;
    std::string xml;
    Ids ids;
    // No value means that the list could not be used, by a parse error or a missing module; an
    // empty list means that it was read but gave no image.
    std::optional<Ids> images;
  };
  // In the first case b gives its two images, a gives its one twice as it is asked for twice, zz
  // has no entry and c has only a text value: four images in all.
  const SCase cases[] = {
      {"ids in the chapter's order, repeated, several entries, none",
       PageList("EBookContent", items), {L"b", L"a", L"a", L"zz", L"c"},
       Ids{L"img/b.png", L"img/b2.png", L"img/a.png", L"img/a.png"}},
      {"an id beyond ASCII", PageList("EBookContent", items), {L"页"}, Ids{L"img/页.png"}},
      {"only another module", PageList("Elsewhere", items), {L"a"}, std::nullopt},
      {"entries without an image", PageList("EBookContent", R"(<item><v name="id" value="a"/></item>)"), {L"a"}, Ids{}},
      {"a list that does not parse", "<page><modules>", {L"a"}, std::nullopt},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadEBookPageList(c.xml, c.ids), c.images);
  }
}

class EBookChapterPathTest : public ProgramFolderTest {};

TEST_F(EBookChapterPathTest, TheCurrentChaptersPathLeavesOutAncestorsWithoutTitles) {
  CChapterTree tree;
  CChapterNode* unit = tree.AddNode(L"Unit 1", L"g-unit");
  CChapterNode* untitled = tree.AddNode(L"", L"g-part");
  untitled->parent = unit;
  CChapterNode* lesson = tree.AddNode(L"Lesson 2", L"g-lesson");
  lesson->parent = untitled;
  // The tree is local to this test, so the former global one is remembered and put back before the
  // local one goes out of scope.
  CChapterTree* before = GetChapterTree();
  ReplaceChapterTree(&tree);
  SetCurrentChapter(L"g-none", L"", 0);
  EXPECT_TRUE(CurrentChapterTitlePath().empty()) << "a chapter the tree does not hold";
  // Kept even while no teaching material is chosen, which only its announcement needs.
  SetCurrentChapter(L"g-lesson", L"Lesson 2", 0);
  ASSERT_EQ(GetCurrentChapterGuid(), L"g-lesson");
  // The untitled node between the two adds no empty title, yet the walk goes on through it to Unit
  // 1.
  EXPECT_EQ(CurrentChapterTitlePath(), (Ids{L"Unit 1", L"Lesson 2"}));
  ReplaceChapterTree(before);
}

}  // namespace
}  // namespace orva::test
