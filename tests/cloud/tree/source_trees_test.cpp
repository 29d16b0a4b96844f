#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud/tree/three_d_category_tree.h"
#include "cloud/tree/vexa_category_tree.h"
#include "tests/cloud/tree/child_list.h"

namespace {

template <typename Node>
std::vector<std::wstring> Children(const Node* node) {
  return ChildField(node, &Node::code);
}

std::string Item(const char* id, const char* parent, int order) {
  return std::string(R"({"identifier":")") + id + R"(","parent":")" + parent + R"(","title":"T)" + id +
         R"(","zv_code":"c)" + id + R"(","order_num":)" + std::to_string(order) + "}";
}

TEST(SourceTrees, ThreeDCategoriesAreOrderedAndFindTheirParents) {
  C3DCategoryTree tree;
  const std::string answer = "{\"items\":[" + Item("A", "ROOT", 2) + "," + Item("B", "ROOT", 1) + "," +
                             Item("C", "A", 3) + "," + Item("D", "C", 0) + "," + Item("E", "nowhere", 4) + "," +
                             R"({"identifier":"F","parent":"ROOT","title":"no code"})" + "]}";
  ASSERT_TRUE(tree.Build3DCategoryTree(answer));
  EXPECT_EQ(tree.Root()->code, C3DCategoryTree::kRootCode);
  EXPECT_EQ(Children(tree.Root()), (std::vector<std::wstring>{L"cB", L"cA"}));
  EXPECT_EQ(Children(tree.FindNodeByIdentifier(L"A")), (std::vector<std::wstring>{L"cC"}));
  // D comes before its parent C in order_num order and still joins it.
  EXPECT_EQ(Children(tree.FindNodeByIdentifier(L"C")), (std::vector<std::wstring>{L"cD"}));
  EXPECT_EQ(tree.FindNodeByIdentifier(L"E"), nullptr);
  EXPECT_EQ(tree.FindNodeByIdentifier(L"C")->orderNumber, 3);
  // A second build adds to the same root; wrong shapes are refused.
  ASSERT_TRUE(Parse3DCategoryAnswer(answer.data(), static_cast<int>(answer.size()), &tree));
  EXPECT_EQ(Children(tree.Root()).size(), 4u);
  for (const std::string bad : {"[1]", R"({"items":{}})", "{\"items\":["}) {
    EXPECT_FALSE(tree.Build3DCategoryTree(bad)) << bad;
  }
}

TEST(SourceTrees, ClassifyGroupsAndEntriesComeInCodeOrder) {
  CVexaCategoryTree tree;
  const std::string answer = R"({"data":{"b":{"y":"Y","x":"X"},"a":{"z":5}}})";
  ASSERT_TRUE(tree.BuildClassifyTree(answer));
  EXPECT_EQ(tree.Root()->code, CVexaCategoryTree::kClassifyRoot);
  EXPECT_EQ(Children(tree.Root()), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(Children(tree.Root()->firstChild->nextSibling), (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_EQ(tree.Root()->firstChild->firstChild->title, L"");  // a number is no title
  ASSERT_TRUE(tree.BuildClassifyTree(answer));
  EXPECT_EQ(Children(tree.Root()).size(), 4u);
  EXPECT_FALSE(tree.BuildClassifyTree(R"({"data":[]})"));
}

TEST(SourceTrees, MaterialsHaveThreeLevels) {
  CVexaCategoryTree tree;
  const std::string answer =
      R"({"data":{"m1":{"title":"Physics","sub":{"m11":{"title":"Optics","sub":{"e1":"Lens","e2":7}}}}}})";
  ASSERT_TRUE(tree.BuildMaterialTree(answer));
  const CVexaTreeNode* optics = tree.Root()->firstChild->firstChild;
  EXPECT_EQ(tree.Root()->firstChild->title, L"Physics");
  EXPECT_EQ(optics->title, L"Optics");
  EXPECT_EQ(Children(optics), (std::vector<std::wstring>{L"e1", L"e2"}));
  EXPECT_EQ(optics->firstChild->title, L"Lens");
  EXPECT_EQ(optics->lastChild->title, L"");
}

}  // namespace
