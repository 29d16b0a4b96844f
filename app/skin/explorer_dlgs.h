// The two explorer columns of the side panel, left of the main control: the
// group explorer (place 1, 150 wide until the explorer asks for another width)
// and the item explorer (place 2, always 226 wide). Both host the resource
// explorer's windows and start hidden; the side panel shows them.
#pragma once

#include "app/skin/panel_inner_dlg.h"

class CGroupExplorerDlg : public CPanelInnerDlg {
 public:
  BOOL OnInitDialog() override;
  int GetOrder() override { return 1; }
  int GetWidth() override { return m_nWidth; }
  // The pane takes the new width at once.
  void SetWidth(int width) override;
  DuiLib::CWindowWnd* GetInnerWindow() override;

 private:
  int m_nWidth = 0;
};

class CItemExplorerDlg : public CPanelInnerDlg {
 public:
  int GetOrder() override { return 2; }
  int GetWidth() override { return 226; }
  void SetWidth(int) override {}
  DuiLib::CWindowWnd* GetInnerWindow() override;
};
