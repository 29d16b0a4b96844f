// The category tree of the 3D resource windows, built from the 3D category
// answer and kept in memory by the window that shows it. The root is made by
// the first build and kept, so later builds add to it. The tree owns its
// nodes; it is used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Json {
class Value;
}  // namespace Json

struct C3DCategoryNode {
  C3DCategoryNode* parent = nullptr;
  C3DCategoryNode* nextSibling = nullptr;
  C3DCategoryNode* firstChild = nullptr;
  C3DCategoryNode* lastChild = nullptr;
  std::wstring identifier;  // the key parents are found by
  std::wstring title;
  std::wstring code;
  int32_t orderNumber = 0;
};

class C3DCategoryTree {
 public:
  static constexpr const wchar_t* kRootCode = L"$3DCategoryRootNode";

  // Items under "ROOT" first, then every item below a category already in
  // the tree, in order_num order, however deep; items whose parent never
  // appears are left out.
  bool Build3DCategoryTree(std::string answer);
  C3DCategoryNode* CreateNode(const std::wstring& identifier, const std::wstring& title, int32_t orderNumber,
                              const std::wstring& code);
  // Returns the parent; nothing happens with a null parent or child.
  C3DCategoryNode* AddChild(C3DCategoryNode* parent, C3DCategoryNode* child);
  // Depth first below the root, parents before children.
  C3DCategoryNode* FindNodeByIdentifier(const std::wstring& identifier) const;
  C3DCategoryNode* Root() const { return m_root; }

 private:
  C3DCategoryNode* Parse3DCategoryNode(const Json::Value& item);

  std::vector<std::unique_ptr<C3DCategoryNode>> m_nodes;
  C3DCategoryNode* m_root = nullptr;
};

// Stable ascending order by "order_num" (missing counts as 0); other values are left alone.
void SortItemsByOrderNum(Json::Value& items);
// The 3D category answer of the first length bytes into the tree.
bool Parse3DCategoryAnswer(const char* reply, int length, C3DCategoryTree* tree);
