#include "platform/dui/tree_view_ui.h"

#include <string_view>

#include "platform/dui/tree_node_ui.h"

namespace DuiLib {

void* CTreeViewUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"TreeView" ? this : CListUI::GetInterface(name);
}

bool CTreeViewUI::Add(CControlUI* control) {
  auto* node = control ? static_cast<CTreeNodeUI*>(control->GetInterface(L"TreeNode")) : nullptr;
  if (!node) return CListUI::Add(control);
  return InsertNode(node, nullptr);
}

bool CTreeViewUI::InsertNode(CTreeNodeUI* node, CTreeNodeUI* after) {
  int index = after ? GetItemIndex(after->LastDescendant()) + 1 : GetCount();
  if (index < 0) return false;
  return InsertSubtree(node, index) > index;
}

int CTreeViewUI::InsertSubtree(CTreeNodeUI* node, int index) {
  if (!CListUI::AddAt(node, index)) return index;
  node->SetTreeView(this);
  int next = index + 1;
  for (int i = 0; i < node->GetCountChild(); ++i) next = InsertSubtree(node->GetChildNode(i), next);
  return next;
}

}  // namespace DuiLib
