#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/helpers/chapter_leaf.h"
#include "core/helpers/model.h"

namespace {

struct Chapter {
  explicit Chapter(std::string n) : name(std::move(n)) {}
  std::string name;
  Chapter* parent = nullptr;
  std::vector<Chapter*> children;
  Chapter* Parent() const { return parent; }
  Chapter* FirstChild() const { return children.empty() ? nullptr : children.front(); }
  Chapter* Sibling(int step) const {
    if (parent == nullptr) return nullptr;
    const auto& s = parent->children;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == this) {
        const long j = static_cast<long>(i) + step;
        return j >= 0 && j < static_cast<long>(s.size()) ? s[static_cast<size_t>(j)] : nullptr;
      }
    }
    return nullptr;
  }
  Chapter* NextSibling() const { return Sibling(1); }
  Chapter* PreviousSibling() const { return Sibling(-1); }
};

class ChapterTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [child, parent] : std::vector<std::pair<Chapter*, Chapter*>>{
             {&a, &root}, {&a1, &a}, {&a2, &a}, {&b, &root}, {&b1, &b}, {&b1a, &b1}, {&b1b, &b1}}) {
      child->parent = parent;
      parent->children.push_back(child);
    }
  }
  Chapter root{"root"}, a{"A"}, a1{"A1"}, a2{"A2"}, b{"B"}, b1{"B1"}, b1a{"B1a"}, b1b{"B1b"};
};

TEST_F(ChapterTree, StepsToTheNeighbouringLeafInReadingOrder) {
  EXPECT_EQ(FindNeighbourChapterLeaf(&a2, false), &b1a);
  EXPECT_EQ(FindNeighbourChapterLeaf(&b1a, true), &a2);
  EXPECT_EQ(FindNeighbourChapterLeaf(&a1, true), &root);
  EXPECT_EQ(FindNeighbourChapterLeaf(&b1b, false), &root);
  EXPECT_EQ(FindNeighbourChapterLeaf(&root, false), &root);
  EXPECT_EQ(FindChapterLeaf(&b, true), &b1b);
  EXPECT_EQ(FindChapterLeaf(&b, false), &b1a);
}

struct CountedModel : IModel {
  explicit CountedModel(int* deletions) : deletions(deletions) {}
  ~CountedModel() override { ++*deletions; }
  int* deletions;
};

TEST(ModelHandle, LastHandleDeletesTheModel) {
  int deletions = 0;
  auto* a = new ModelHandle<CountedModel>(new CountedModel(&deletions));
  EXPECT_EQ(a->UseCount(), 1);
  auto* b = new ModelHandle<CountedModel>(*a);
  EXPECT_EQ(b->UseCount(), 2);
  delete a;
  EXPECT_EQ(b->UseCount(), 1);
  EXPECT_EQ(deletions, 0);
  delete b;
  EXPECT_EQ(deletions, 1);
}

TEST(ModelHandle, EmptyHandlesShareNothingAndReleaseIsOnce) {
  ModelHandle<CountedModel> empty(nullptr);
  EXPECT_FALSE(empty.Share());
  EXPECT_EQ(empty.Share().UseCount(), 0);
  int deletions = 0;
  ModelHandle<CountedModel> one(new CountedModel(&deletions));
  ModelHandle<CountedModel> two = one.Share();
  two.Release();
  two.Release();  // a second release must not take the other handle's share
  EXPECT_EQ(one.UseCount(), 1);
  EXPECT_EQ(deletions, 0);
  one = ModelHandle<CountedModel>();
  EXPECT_EQ(deletions, 1);
}

}  // namespace
