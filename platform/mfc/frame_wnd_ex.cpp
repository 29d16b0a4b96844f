#include "platform/mfc/frame_wnd_ex.h"

#include <algorithm>

#include "platform/win/window_placement.h"

namespace {

// Cuts a strip `thickness` deep off the given edge of `client` and returns it.
RECT TakeStrip(RECT& client, DWORD edge, LONG thickness) {
  RECT strip = client;
  switch (edge) {
    case CBRS_ALIGN_RIGHT:
      strip.left = client.right -= thickness;
      break;
    case CBRS_ALIGN_LEFT:
      strip.right = client.left += thickness;
      break;
    case CBRS_ALIGN_TOP:
      strip.bottom = client.top += thickness;
      break;
    default:
      strip.top = client.bottom -= thickness;
      break;
  }
  return strip;
}

bool Horizontal(DWORD edge) { return edge == CBRS_ALIGN_LEFT || edge == CBRS_ALIGN_RIGHT; }

}  // namespace

BOOL CFrameWndEx::EnableDocking(DWORD alignments) {
  m_dwDockingAlignment = alignments & CBRS_ALIGN_ANY;
  return TRUE;
}

BOOL CFrameWndEx::DockPane(CDockablePane* pane, UINT, const RECT*) {
  if (!pane || !pane->m_hWnd) {
    return FALSE;
  }
  DWORD edge = pane->GetCurrentAlignment() & pane->GetEnabledAlignment() & m_dwDockingAlignment;
  if (edge == 0) {
    return FALSE;
  }
  pane->SetCurrentAlignment(edge);
  auto known = std::find_if(m_dockedPanes.begin(), m_dockedPanes.end(),
                            [pane](const SDockedPane& docked) { return docked.pane == pane->m_hWnd; });
  if (known == m_dockedPanes.end()) {
    SDockedPane docked{pane->m_hWnd, nullptr};
    if (pane->GetPaneStyle() & AFX_CBRS_RESIZE) {
      docked.divider = std::make_unique<CPaneDivider>();
      if (!docked.divider->Create(this, pane)) {
        docked.divider.reset();  // the pane still docks, only without its bar
      }
    }
    m_dockedPanes.push_back(std::move(docked));
  }
  RecalcLayout();
  return TRUE;
}

void CFrameWndEx::LayoutDockedPanes(RECT& client) {
  std::erase_if(m_dockedPanes, [](const SDockedPane& docked) { return !::IsWindow(docked.pane); });
  for (SDockedPane& docked : m_dockedPanes) {
    auto* pane = dynamic_cast<CDockablePane*>(FromHandlePermanent(docked.pane));
    bool shown = pane && pane->IsWindowVisible();
    if (docked.divider && docked.divider->m_hWnd && docked.divider->IsWindowVisible() != (shown ? TRUE : FALSE)) {
      docked.divider->ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    if (!shown) {
      continue;
    }
    RECT own;
    pane->GetWindowRect(&own);
    DWORD edge = pane->GetCurrentAlignment();
    const LONG size = Horizontal(edge) ? own.right - own.left : own.bottom - own.top;
    // A size other than the one the layout left it is one the pane was given since; the layout's own cut for a
    // frame that was too small is not what the pane wants.
    if (size != docked.laidOut) docked.wanted = size;
    const LONG room = Horizontal(edge) ? client.right - client.left : client.bottom - client.top;
    docked.laidOut = std::min(docked.wanted, room);
    pane->MoveWindow(TakeStrip(client, edge, docked.laidOut));
    if (docked.divider && docked.divider->m_hWnd) {
      LONG room = Horizontal(edge) ? client.right - client.left : client.bottom - client.top;
      docked.divider->MoveWindow(TakeStrip(client, edge, std::min<LONG>(CPaneDivider::kThickness, room)));
    }
  }
}
