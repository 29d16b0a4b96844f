// The classify and material trees of the outside course source, one tree per
// object, kept in memory by the window that shows them. The root is made by
// the first build and kept; later builds add to it. Children are in code
// order (the order the JSON library keeps members in). UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct CVexaTreeNode {
  CVexaTreeNode* parent = nullptr;
  CVexaTreeNode* nextSibling = nullptr;
  CVexaTreeNode* firstChild = nullptr;
  CVexaTreeNode* lastChild = nullptr;
  std::wstring code;
  std::wstring title;
};

class CVexaCategoryTree {
 public:
  static constexpr const wchar_t* kClassifyRoot = L"$VexaClassifyRootNode";
  static constexpr const wchar_t* kMaterialRoot = L"$VexaMaterialRootNode";

  // Groups, then their entries.
  bool BuildClassifyTree(std::string answer);
  // Three levels of materials.
  bool BuildMaterialTree(std::string answer);
  CVexaTreeNode* CreateNode(const std::wstring& code, const std::wstring& title);
  CVexaTreeNode* Root() const { return m_root; }

 private:
  CVexaTreeNode* AddChild(CVexaTreeNode* parent, const std::wstring& code, const std::wstring& title);

  std::vector<std::unique_ptr<CVexaTreeNode>> m_nodes;
  CVexaTreeNode* m_root = nullptr;
};
