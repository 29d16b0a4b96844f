#include "platform/dui/tree_node_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/tree_view_ui.h"

namespace DuiLib {

namespace {
constexpr int kIndentPerLevel = 16;
constexpr int kFolderWidth = 16;
}  // namespace

CTreeNodeUI::CTreeNodeUI(CTreeNodeUI* parent)
    : m_pParentNode(parent), m_pIndent(new CControlUI), m_pFolderButton(new CCheckBoxUI), m_pItemButton(new CLabelUI) {
  SetFixedHeight(24);
  m_pIndent->SetMouseEnabled(false);
  m_pFolderButton->SetFixedWidth(kFolderWidth);
  m_pFolderButton->Selected(true, false);
  m_pFolderButton->OnNotify += MakeDelegate(this, &CTreeNodeUI::FolderClicked);
  m_pItemButton->SetMouseEnabled(false);
  CListContainerElementUI::Add(m_pIndent);
  CListContainerElementUI::Add(m_pFolderButton);
  CListContainerElementUI::Add(m_pItemButton);
  UpdateIndent();
}

CTreeNodeUI::~CTreeNodeUI() {
  // Children not yet handed to a tree view are still this node's.
  if (!m_pTreeView) {
    for (CTreeNodeUI* child : m_children) delete child;
  }
}

void* CTreeNodeUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"TreeNode" ? this : CListContainerElementUI::GetInterface(name);
}

void CTreeNodeUI::SetItemText(const wchar_t* text) { m_pItemButton->SetText(text); }
CDuiString CTreeNodeUI::GetItemText() const { return m_pItemButton->GetText(); }

bool CTreeNodeUI::Add(CControlUI* control) {
  auto* node = control ? static_cast<CTreeNodeUI*>(control->GetInterface(L"TreeNode")) : nullptr;
  return node ? AddChildNode(node) : CListContainerElementUI::Add(control);
}

bool CTreeNodeUI::AddChildNode(CTreeNodeUI* node) {
  if (!node || node == this) return false;
  CTreeNodeUI* after = LastDescendant();
  node->m_pParentNode = this;
  node->UpdateIndent();
  m_children.push_back(node);
  if (m_pTreeView && !m_pTreeView->InsertNode(node, after)) {
    m_children.pop_back();
    return false;
  }
  RefreshChildren();
  return true;
}

CTreeNodeUI* CTreeNodeUI::GetChildNode(int index) const {
  return index >= 0 && index < GetCountChild() ? m_children[static_cast<size_t>(index)] : nullptr;
}

int CTreeNodeUI::GetTreeLevel() const { return m_pParentNode ? m_pParentNode->GetTreeLevel() + 1 : 0; }

CTreeNodeUI* CTreeNodeUI::LastDescendant() { return m_children.empty() ? this : m_children.back()->LastDescendant(); }

void CTreeNodeUI::SetTreeView(CTreeViewUI* view) { m_pTreeView = view; }

void CTreeNodeUI::SetExpanded(bool expanded) {
  m_bExpanded = expanded;
  m_pFolderButton->Selected(expanded, false);
  RefreshChildren();
}

// A child shows only while every node above it is shown and open.
void CTreeNodeUI::RefreshChildren() {
  bool open = m_bExpanded && IsVisible();
  for (CTreeNodeUI* child : m_children) {
    child->SetVisible(open);
    child->RefreshChildren();
  }
}

void CTreeNodeUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  DWORD wanted = IsHot() && m_dwItemHotTextColor ? m_dwItemHotTextColor : m_dwItemTextColor;
  if (m_pItemButton->GetTextColor() != wanted) m_pItemButton->SetTextColor(wanted);
  CListContainerElementUI::DoPaint(hDC, rcPaint);
}

void CTreeNodeUI::UpdateIndent() { m_pIndent->SetFixedWidth(GetTreeLevel() * kIndentPerLevel); }

bool CTreeNodeUI::FolderClicked(void* param) {
  auto* msg = static_cast<TNotifyUI*>(param);
  if (msg->sType == L"selectchanged") SetExpanded(m_pFolderButton->IsSelected());
  return true;
}

void CTreeNodeUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"text") {
    SetItemText(value);
  } else if (key == L"folderattr") {
    m_pFolderButton->ApplyAttributeList(value);
  } else if (key == L"itemattr") {
    m_pItemButton->ApplyAttributeList(value);
    m_dwItemTextColor = m_pItemButton->GetTextColor();
  } else if (key == L"itemtextcolor") {
    if (auto c = ParseColor(value)) m_dwItemTextColor = *c;
  } else if (key == L"itemhottextcolor") {
    if (auto c = ParseColor(value)) m_dwItemHotTextColor = *c;
  } else if (key == L"expanded") {
    SetExpanded(ParseBool(value));
  } else {
    CListContainerElementUI::SetAttribute(name, value);
  }
}

}  // namespace DuiLib
