// CMainPane: the side panel, one dock pane at the main frame's right edge
// holding up to three inner dialogs side by side, the one of place 0 at the
// right edge and each further place to the left of the one before: the main
// control (shown from the start), the group explorer and the item explorer.
// The pane is as wide as its shown dialogs together once RecalcLayout has
// run, and the frame's docking layout then gives the view the rest.
//
// The pane made last is remembered for the whole process (GetMainPane) so
// that the dialogs reach it; it is forgotten when its window goes. The pane
// owns its dialogs; everything runs on the UI thread.
#pragma once

#include <map>
#include <memory>

#include "app/skin/panel_inner_dlg.h"
#include "platform/mfc/dockable_pane.h"

class CMainPane : public CDockablePane {
 public:
  CMainPane() = default;
  ~CMainPane() override;

  static CMainPane* GetMainPane();

  // Sizes the pane to its shown dialogs at the frame's right edge and asks
  // the frame to lay out again.
  void RecalcLayout();
  CPanelInnerDlg* GetInner(int order) const;
  // Repaints the pane and every shown dialog's hosted window.
  void OnRestore();

  std::map<int, std::unique_ptr<CPanelInnerDlg>> inners;

 protected:
  int OnCreate(CREATESTRUCT* create);
  void OnSize(UINT kind, int cx, int cy);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
};
