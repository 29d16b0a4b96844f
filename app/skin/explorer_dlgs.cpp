#include "app/skin/explorer_dlgs.h"

#include "app/skin/main_pane.h"
#include "app/skin/side_panel_services.h"

BOOL CGroupExplorerDlg::OnInitDialog() {
  BOOL hosting = CPanelInnerDlg::OnInitDialog();
  m_nWidth = 150;
  return hosting;
}

void CGroupExplorerDlg::SetWidth(int width) {
  m_nWidth = width;
  if (CMainPane* pane = CMainPane::GetMainPane()) {
    pane->RecalcLayout();
  }
}

DuiLib::CWindowWnd* CGroupExplorerDlg::GetInnerWindow() { return SidePanelServices().GroupExplorer(); }

DuiLib::CWindowWnd* CItemExplorerDlg::GetInnerWindow() { return SidePanelServices().ItemExplorer(); }
