// A row of a tree view: an indent, a folder box that opens and closes the
// node's children, and the item text. Child nodes are rows of the same tree
// view placed after their parent; until the node is in a tree view it keeps
// (and owns) the children it was given. Attributes: "text" (item text),
// "folderattr" and "itemattr" (attribute lists for the folder box and the
// text), "itemtextcolor", "itemhottextcolor", "expanded".
#pragma once

#include <vector>

#include "platform/dui/list_container_element_ui.h"

namespace DuiLib {

class CCheckBoxUI;
class CLabelUI;
class CTreeViewUI;

class CTreeNodeUI : public CListContainerElementUI {
 public:
  explicit CTreeNodeUI(CTreeNodeUI* parent = nullptr);
  ~CTreeNodeUI() override;
  const wchar_t* GetClass() const override { return L"TreeNodeUI"; }
  void* GetInterface(const wchar_t* name) override;

  void SetItemText(const wchar_t* text);
  CDuiString GetItemText() const;
  CLabelUI* GetItemButton() const { return m_pItemButton; }
  CCheckBoxUI* GetFolderButton() const { return m_pFolderButton; }

  // Child nodes go into the tree view after this node's last descendant; other controls into the row.
  bool Add(CControlUI* control) override;
  bool AddChildNode(CTreeNodeUI* node);
  int GetCountChild() const { return static_cast<int>(m_children.size()); }
  CTreeNodeUI* GetChildNode(int index) const;
  CTreeNodeUI* GetParentNode() const { return m_pParentNode; }
  int GetTreeLevel() const;
  bool IsHasChild() const { return !m_children.empty(); }
  bool IsExpanded() const { return m_bExpanded; }
  void SetExpanded(bool expanded);
  CTreeViewUI* GetTreeView() const { return m_pTreeView; }
  // Called by the tree view as the node comes in: it then owns the node's children too.
  void SetTreeView(CTreeViewUI* view);
  // The last row of this node's subtree.
  CTreeNodeUI* LastDescendant();

  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

 private:
  void RefreshChildren();
  bool FolderClicked(void* param);
  void UpdateIndent();
  CTreeNodeUI* m_pParentNode;
  CTreeViewUI* m_pTreeView = nullptr;
  std::vector<CTreeNodeUI*> m_children;
  CControlUI* m_pIndent;
  CCheckBoxUI* m_pFolderButton;
  CLabelUI* m_pItemButton;
  bool m_bExpanded = true;
  DWORD m_dwItemTextColor = 0;
  DWORD m_dwItemHotTextColor = 0;
};

}  // namespace DuiLib
