#include "platform/mfc/frame_wnd_ex.h"

#include <algorithm>

#include "platform/win/window_placement.h"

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
  if (std::find(m_dockedPanes.begin(), m_dockedPanes.end(), pane->m_hWnd) == m_dockedPanes.end()) {
    m_dockedPanes.push_back(pane->m_hWnd);
  }
  RecalcLayout();
  return TRUE;
}

void CFrameWndEx::LayoutDockedPanes(RECT& client) {
  std::erase_if(m_dockedPanes, [](HWND pane) { return !::IsWindow(pane); });
  for (HWND window : m_dockedPanes) {
    auto* pane = dynamic_cast<CDockablePane*>(FromHandlePermanent(window));
    if (!pane || !pane->IsWindowVisible()) {
      continue;
    }
    RECT own;
    pane->GetWindowRect(&own);
    LONG width = std::min(own.right - own.left, client.right - client.left);
    LONG height = std::min(own.bottom - own.top, client.bottom - client.top);
    RECT strip = client;
    switch (pane->GetCurrentAlignment()) {
      case CBRS_ALIGN_RIGHT:
        strip.left = client.right -= width;
        break;
      case CBRS_ALIGN_LEFT:
        strip.right = client.left += width;
        break;
      case CBRS_ALIGN_TOP:
        strip.bottom = client.top += height;
        break;
      default:
        strip.top = client.bottom -= height;
        break;
    }
    pane->MoveWindow(strip);
  }
}
