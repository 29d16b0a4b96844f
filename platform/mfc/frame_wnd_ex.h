// CFrameWndEx: a frame whose edges take docked panes. EnableDocking says which
// edges accept panes; DockPane puts a pane on the edge it aligns to, and every
// RecalcLayout then gives docked panes their strips, the first docked pane
// outermost, and the view the rest. A resizable pane (AFX_CBRS_RESIZE) gets
// a sizing bar (CPaneDivider) in a strip of its own between it and the view,
// shown and hidden with the pane. Panes are remembered by window, so a pane
// destroyed first simply drops out of the layout, and its bar with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/mfc/dockable_pane.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/pane_divider.h"

class CFrameWndEx : public CFrameWnd {
 public:
  BOOL EnableDocking(DWORD alignments);
  // FALSE when the pane has no window or neither the pane nor the frame
  // accepts the edge it aligns to.
  BOOL DockPane(CDockablePane* pane, UINT dockBarId = 0, const RECT* rect = nullptr);

 protected:
  void LayoutDockedPanes(RECT& client) override;

 private:
  struct SDockedPane {
    HWND pane = nullptr;
    std::unique_ptr<CPaneDivider> divider;  // null for a pane of fixed size
  };

  DWORD m_dwDockingAlignment = 0;
  std::vector<SDockedPane> m_dockedPanes;
};
