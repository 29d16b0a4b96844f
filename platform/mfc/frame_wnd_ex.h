// CFrameWndEx: a frame whose edges take docked panes. EnableDocking says which
// edges accept panes; DockPane puts a pane on the edge it aligns to, and every
// RecalcLayout then gives docked panes their strips, the first docked pane
// outermost, and the view the rest. A resizable pane (AFX_CBRS_RESIZE) gets
// a sizing bar (CPaneDivider) in a strip of its own between it and the view,
// shown and hidden with the pane. Panes are remembered by window, so a pane
// destroyed first simply drops out of the layout, and its bar with it.
//
// A pane keeps the size it was given (by its own code or a drag of its bar):
// a frame too small for it cuts its strip for as long as it stays small, and
// the pane has its whole size back once the frame has room again.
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
    LONG wanted = 0;  // the size the pane was given, along the frame's width or height
    LONG laidOut = -1;  // the size the last layout gave it
  };

  DWORD m_dwDockingAlignment = 0;
  std::vector<SDockedPane> m_dockedPanes;
};
