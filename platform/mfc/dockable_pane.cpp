/*
 * Splits a pane's creation style between the pane and its window, and later swaps the pane's edge
 * bits.
 */
#include "platform/mfc/dockable_pane.h"

BOOL CDockablePane::Create(const wchar_t* caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id,
                           DWORD style, DWORD tabbedStyle, DWORD paneStyle) {
  if (!parent || !parent->m_hWnd) {
    return FALSE;
  }
  m_dwBarStyle = style & 0xFFFF;
  m_dwTabbedStyle = tabbedStyle;
  m_dwPaneStyle = paneStyle;
  m_bHasGripper = hasGripper;
  return CreateEx(0, nullptr, caption, (style & 0xFFFF0000) | WS_CHILD, rect, parent, id);
}

void CDockablePane::SetCurrentAlignment(DWORD alignment) {
  // With 0x1400 stored and 0x4000 given, 0x0400 survives and the result is 0x4400.
  m_dwBarStyle = (m_dwBarStyle & ~CBRS_ALIGN_ANY) | (alignment & CBRS_ALIGN_ANY);
}
