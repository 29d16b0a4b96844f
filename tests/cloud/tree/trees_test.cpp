#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/ui_language.h"
#include "core/text/program_paths.h"
#include "tests/cloud/tree/child_list.h"
#include "tests/support/program_folder.h"

namespace {

std::string FileBytes(const std::wstring& path) {
  std::ifstream file(ToFsPath(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::filesystem::create_directories(ToFsPath(path).parent_path());
  std::ofstream(ToFsPath(path), std::ios::binary) << bytes;
}

std::string Utf16Bytes(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

template <typename Node>
std::vector<std::wstring> ChildTitles(const Node* node) {
  return ChildField(node, &Node::title);
}

std::string Item(const std::string& name, const std::string& children = "") {
  return R"({"identifier":"g)" + name + R"(","target":{"title":")" + name + R"(","zv_code":"c)" + name +
         R"("},"level_items":[)" + children + "]}";
}

const std::string kRelations = "[{\"level\":1,\"items\":[" + Item("A", Item("a1") + "," + Item("a2")) + "," +
                               Item("B") + "]},{\"level\":2,\"items\":[" + Item("s1") + "," + Item("s2") +
                               "]},{\"level\":3,\"items\":[" + Item("e1", Item("x")) + "]},{\"level\":9,\"items\":[" +
                               Item("ignored") + "]}]";

class Trees : public orva::test::ProgramFolderTest {};

TEST_F(Trees, RelationsAnswerBuildsTheFiveLevels) {
  CCategoryTree tree;
  ASSERT_TRUE(tree.ParseRelations(kRelations, false));
  EXPECT_EQ(tree.Root()->code, CCategoryTree::kRootCode);
  EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(ChildTitles(tree.FindNodeByPath(L"cA", L"", L"ignored", L"", L"")), (std::vector<std::wstring>{L"a1", L"a2"}));
  EXPECT_EQ(ChildTitles(tree.FindNodeByPath(L"cA", L"ca1", L"", L"", L"")), (std::vector<std::wstring>{L"s1", L"s2"}));
  const CCategoryNode* x = tree.FindNodeByPath(L"cA", L"ca1", L"cs1", L"ce1", L"cx");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->identifier, L"gx");
  EXPECT_EQ(tree.FindNodeByPath(L"cA", L"cg", L"", L"", L""), nullptr);
  tree.SetPhaseCode(L"cA");
  tree.SetGradeCode(L"ca1");
  tree.SetSubjectCode(L"cs1");
  EXPECT_EQ(tree.GetCurrentSubjectTitle(), L"s1");
}

TEST_F(Trees, RefusedRelationsAnswerKeepsTheTree) {
  CCategoryTree tree;
  ASSERT_TRUE(tree.ParseRelations(kRelations, false));
  EXPECT_FALSE(tree.ParseRelations(kRelations.substr(0, 40), false));
  EXPECT_FALSE(tree.ParseRelations(R"({"level":1})", false));
  EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(Trees, GradelessPhaseGetsThreeFixedChildrenAfterItsOwn) {
  SetInterfaceTextSource([](int id) { return L"t" + std::to_wstring(id); });
  const std::string answer = R"([{"level":1,"items":[{"identifier":"p","target":{"title":"P","zv_code":"$ON040000"},)"
                             R"("level_items":[)" + Item("g1") + "," + Item("g2") + "]}]}]";
  CCategoryTree tree;
  ASSERT_TRUE(tree.ParseRelations(answer, false));
  SetInterfaceTextSource(nullptr);
  const CCategoryNode* phase = tree.FindNodeByPath(L"$ON040000", L"", L"", L"", L"");
  EXPECT_EQ(ChildTitles(phase), (std::vector<std::wstring>{L"g1", L"g2", L"t116014", L"t116016", L"t116018"}));
  EXPECT_EQ(phase->firstChild->nextSibling->nextSibling->shortName, L"t116025");
}

TEST_F(Trees, LevelAnswerExtendsNodesReadFromTheCache) {
  CCategoryTree tree;
  ASSERT_TRUE(tree.ParseRelations(kRelations, false));
  ASSERT_TRUE(tree.SaveCache());
  CCategoryTree loaded;
  ASSERT_TRUE(loaded.LoadCache());
  // The cached phase has grades but no last-child link; the new grade still joins them.
  const std::string level = "[{\"level\":2,\"items\":[" + Item("a3") + "]},{\"level\":3,\"items\":[" + Item("e9") + "]}]";
  ASSERT_TRUE(loaded.ParseRelationsLevel(level, L"cA", L"", L"", L""));
  EXPECT_EQ(ChildTitles(loaded.FindNodeByPath(L"cA", L"", L"", L"", L"")),
            (std::vector<std::wstring>{L"a1", L"a2", L"a3"}));
  EXPECT_EQ(ChildTitles(loaded.FindNodeByPath(L"cA", L"ca3", L"", L"", L"")), (std::vector<std::wstring>{L"e9"}));
  EXPECT_FALSE(loaded.ParseRelationsLevel(level, L"cZ", L"", L"", L""));
}

TEST_F(Trees, CategoryCacheIsExactAndReadsBack) {
  CCategoryTree tree;
  const std::string answer = "[{\"level\":1,\"items\":[" + Item("A", Item("a1") + "," + Item("a2")) + "," +
                             Item("B") + "]}]";
  ASSERT_TRUE(tree.ParseRelations(answer, false));
  ASSERT_TRUE(tree.SaveCache());
  const std::string node = R"({"child":[],"guid":"g%","short_name":"","title":"%","zvcode":"c%"})";
  auto named = [&](const std::string& name) {
    std::string text = node;
    for (size_t at; (at = text.find('%')) != std::string::npos;) {
      text.replace(at, 1, name);
    }
    return text;
  };
  const std::string a = named("A").replace(9, 2, "[" + named("a2") + "," + named("a1") + "]");
  const std::string expected = "{\"child\":[" + named("B") + "," + a + "],\"version\":\"2.0.0.0\"}";
  EXPECT_EQ(FileBytes(CCategoryTree::CachePath()), Utf16Bytes(expected));
  CCategoryTree loaded;
  ASSERT_TRUE(loaded.LoadCache());
  EXPECT_EQ(ChildTitles(loaded.Root()), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(ChildTitles(loaded.Root()->firstChild), (std::vector<std::wstring>{L"a1", L"a2"}));
  ASSERT_TRUE(loaded.SaveCache());
  EXPECT_EQ(FileBytes(CCategoryTree::CachePath()), Utf16Bytes(expected));
}

TEST_F(Trees, StaleOrCorruptCategoryCacheIsIgnored) {
  const std::string refused[] = {
      Utf16Bytes(R"({"child":[],"version":"1.0.0.0"})"), Utf16Bytes(R"({"child":[]})"), Utf16Bytes(R"({"child":[)"),
      std::string("\x7b\0\x22", 3), "",
  };
  for (const std::string& bytes : refused) {
    WriteBytes(CCategoryTree::CachePath(), bytes);
    CCategoryTree tree;
    ASSERT_TRUE(tree.ParseRelations(kRelations, false));
    EXPECT_FALSE(tree.LoadCache());
    EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"A", L"B"}));
  }
  CCategoryTree empty;
  EXPECT_FALSE(empty.SaveCache());
}

TEST_F(Trees, EightBitCategoryCacheIsReadThroughTheCodePage) {
  // "\xD6\xD0" is one CJK character in the system code page.
  WriteBytes(CCategoryTree::CachePath(),
             "{\"version\":\"2.0.0.0\",\"child\":[{\"title\":\"\xD6\xD0\",\"zvcode\":\"c\",\"child\":[]}]}");
  CCategoryTree tree;
  ASSERT_TRUE(tree.LoadCache());
  EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"\u4e2d"}));
}

const std::string kChapters =
    R"js({"total":3,"items":[{"teaching_material":"M","title":"T1","identifier":"c1","parent":"M"},)js"
    R"js({"title":"T2","identifier":"c2","parent":"c1"},{"title":"T3","identifier":"c3","parent":"M"}]})js";

TEST_F(Trees, ChaptersAnswerBuildsTreeAndGuidMap) {
  CChapterTree tree;
  ASSERT_EQ(tree.ParseChapters(kChapters), 1);
  EXPECT_EQ(tree.Root()->guid, L"M");
  EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"T1", L"T3"}));
  EXPECT_EQ(tree.FindNodeByGuid(L"c2")->parent, tree.FindNodeByGuid(L"c1"));
  EXPECT_EQ(tree.FindNodeByGuid(L"c3")->previousSibling, tree.FindNodeByGuid(L"c1"));
  // A second build replaces the first instead of doubling it.
  ASSERT_EQ(tree.ParseChapters(kChapters), 1);
  EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"T1", L"T3"}));
}

TEST_F(Trees, ChapterItemsBeforeTheirParentStayUnlinkedButFound) {
  CChapterTree tree;
  const std::string answer =
      R"js({"total":3,"items":[{"teaching_material":"M","title":"T2","identifier":"c2","parent":"c1"},)js"
      R"js({"title":"T1","identifier":"c1","parent":"M"},{"title":"T3","identifier":"c3","parent":"M"}]})js";
  ASSERT_EQ(tree.ParseChapters(answer), 1);
  EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"T1", L"T3"}));
  ASSERT_NE(tree.FindNodeByGuid(L"c2"), nullptr);
  EXPECT_EQ(tree.FindNodeByGuid(L"c2")->parent, nullptr);
}

TEST_F(Trees, RefusedChaptersAnswerKeepsTheTree) {
  CChapterTree tree;
  ASSERT_EQ(tree.ParseChapters(kChapters), 1);
  for (const std::string answer : {R"({"total":0,"items":[]})", R"({"total":"3","items":[]})",
                                   R"({"total":3,"items":{}})", "{\"total\":3,"}) {
    EXPECT_EQ(tree.ParseChapters(answer), 0) << answer;
  }
  EXPECT_EQ(ChildTitles(tree.Root()), (std::vector<std::wstring>{L"T1", L"T3"}));
}

TEST_F(Trees, ChapterCacheIsExactAndReadsBack) {
  CChapterTree tree;
  ASSERT_EQ(tree.ParseChapters(kChapters), 1);
  ASSERT_TRUE(tree.SaveCache());
  const std::string expected =
      R"js({"child":[{"child":[],"guid":"c3","title":"T3"},{"child":[{"child":[],"guid":"c2","title":"T2"}],)js"
      R"js("guid":"c1","title":"T1"}],"guid":"M","title":""})js";
  EXPECT_EQ(FileBytes(CChapterTree::CachePath()), Utf16Bytes(expected));
  CChapterTree loaded;
  ASSERT_TRUE(loaded.LoadCache());
  EXPECT_EQ(ChildTitles(loaded.Root()), (std::vector<std::wstring>{L"T1", L"T3"}));
  EXPECT_EQ(loaded.FindNodeByGuid(L"c3")->previousSibling, loaded.FindNodeByGuid(L"c1"));
  EXPECT_EQ(loaded.FindNodeByGuid(L"c2")->parent, loaded.FindNodeByGuid(L"c1"));
  ASSERT_TRUE(loaded.SaveCache());
  EXPECT_EQ(FileBytes(CChapterTree::CachePath()), Utf16Bytes(expected));
  WriteBytes(CChapterTree::CachePath(), Utf16Bytes("{\"child\":["));
  EXPECT_FALSE(loaded.LoadCache());
  EXPECT_NE(loaded.FindNodeByGuid(L"c2"), nullptr);
  CChapterTree empty;
  EXPECT_FALSE(empty.SaveCache());
}

}  // namespace
