// CPanelInnerDlg: one column of the side panel, a child dialog of the dock
// pane whose window the DuiLib window it hosts takes over when the dialog
// starts: that window builds its controls on the dialog's window and sees its
// messages first, passing the rest on to the dialog. Keys that would make a
// dialog close itself or move its own focus (Tab, Return, Escape, Alt+F4) go
// to the hosted window instead. The pane owns its dialogs and makes them on
// the UI thread; each subclass says where it stands, how wide it is and what
// it hosts.
#pragma once

#include "app/skin/innerable.h"
#include "platform/mfc/dialog.h"

inline constexpr UINT IDD_PANEL_INNER = 310;

class CPanelInnerDlg : public CDialog, public IInnerable {
 public:
  CPanelInnerDlg() : CDialog(IDD_PANEL_INNER) {}

  // A hidden child of the pane; FALSE when its window cannot be made or there
  // is no window for it to host.
  BOOL Create(CWnd* pane);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Shown in the pane (the dialog's own state, whether or not the frame shows).
  bool IsShown() const;
  // Repaints the hosted window when it exists and the dialog is on screen.
  void RefreshInner();

 private:
  bool IsHosting();
};
