#include "resource/seemore/tree_dlg.h"

#include <string>

#include "cloud/tree/chapter_node.h"
#include "platform/dui/tree_node_ui.h"
#include "platform/dui/tree_view_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/seemore/see_more_requests.h"

namespace {

constexpr wchar_t kSectionNodeName[] = L"SectionTreeNode";
constexpr wchar_t kFolderAttributes[] =
    L"padding=\"0,1,0,0\" width=\"16\" height=\"16\" "
    L"normalimage=\"file='Preview/Icon/treeview_b.png' source='0,0,16,16'\" "
    L"hotimage=\"file='Preview/Icon/treeview_b.png' source='16,0,32,16'\" "
    L"selectedimage=\"file='Preview/Icon/treeview_a.png' source='0,0,16,16'\" "
    L"selectedhotimage=\"file='Preview/Icon/treeview_a.png' source='16,0,32,16'\"";

}  // namespace

void CTreeDlg::InitWindow() {
  m_sections.clear();
  m_tree = dynamic_cast<DuiLib::CTreeViewUI*>(m_PaintManager.FindControl(L"treeView"));
  if (m_tree != nullptr) m_tree->SetBkColor(0xFFD2E0C6);
}

bool CTreeDlg::Open(HWND ownerWindow) {
  m_ownerWindow = ownerWindow;
  return Create(ownerWindow, L"TreeDlg", WS_POPUP | WS_VISIBLE, 0, RECT{0, 0, 0, 0}) != nullptr;
}

bool CTreeDlg::IsOpen() const { return GetHWND() != nullptr && IsWindow(GetHWND()); }

void CTreeDlg::AddChapterNodes(const CChapterNode* chapter, DuiLib::CTreeNodeUI* parent) {
  if (chapter == nullptr || m_tree == nullptr) return;
  for (const CChapterNode* child = chapter->firstChild; child != nullptr; child = child->nextSibling) {
    auto* node = new DuiLib::CTreeNodeUI(parent);
    node->SetItemText(child->title.c_str());
    node->SetAttribute(L"folderattr", kFolderAttributes);
    node->SetName(kSectionNodeName);
    node->SetAttribute(L"itemhottextcolor", L"#FFFFFFFF");
    // The tag is the section's place in the popup's own copy, never the chapter node.
    node->SetTag(m_sections.size());
    m_sections.push_back({child->guid, child->title});
    if (parent != nullptr) {
      parent->AddChildNode(node);
    } else {
      m_tree->Add(node);
    }
    AddChapterNodes(child, node);
  }
}

void CTreeDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"itemclick" || msg.pSender == nullptr || msg.pSender->GetName().CompareNoCase(kSectionNodeName) != 0) {
    return;
  }
  WriteNoticeLine(msg);
  OnSectionClicked(msg);
}

void CTreeDlg::OnSectionClicked(DuiLib::TNotifyUI& msg) {
  const size_t index = msg.pSender->GetTag();
  if (index < m_sections.size() && m_owner != nullptr) m_owner->OnSectionChosen(m_sections[index]);
  Close(1);
}

LRESULT CTreeDlg::OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  Close(1);
  if (m_ownerWindow != nullptr && IsWindow(m_ownerWindow)) {
    SetForegroundWindow(m_ownerWindow);
    SetFocus(m_ownerWindow);
  }
  return WindowImplBase::OnKillFocus(message, wParam, lParam, handled);
}

void CTreeDlg::OnFinalMessage(HWND) { m_tree = nullptr; }
