// A list whose rows are tree nodes: adding a node adds its subtree after it.
#pragma once

#include "platform/dui/list_ui.h"

namespace DuiLib {

class CTreeNodeUI;

class CTreeViewUI : public CListUI {
 public:
  const wchar_t* GetClass() const override { return L"TreeViewUI"; }
  void* GetInterface(const wchar_t* name) override;
  bool Add(CControlUI* control) override;
  // Places a node (and the subtree it already has) right after `after`, or at the end.
  bool InsertNode(CTreeNodeUI* node, CTreeNodeUI* after);

 private:
  // Adds the node at that index and its subtree after it; returns the index after the subtree.
  int InsertSubtree(CTreeNodeUI* node, int index);
};

}  // namespace DuiLib
