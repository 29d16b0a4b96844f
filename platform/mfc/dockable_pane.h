// CDockablePane: a child window of a frame that docks to one of its edges. The
// low word of the style given to Create is the pane's own (the edge it aligns
// to, its border); the rest is the window's. A pane docked left or right keeps
// its own width and gets the frame's height, one docked top or bottom keeps its
// height; the frame's RecalcLayout places it.
#pragma once

#include "platform/mfc/wnd.h"

inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;

inline constexpr DWORD AFX_CBRS_FLOAT = 0x1;
inline constexpr DWORD AFX_CBRS_AUTOHIDE = 0x2;
inline constexpr DWORD AFX_CBRS_RESIZE = 0x4;
inline constexpr DWORD AFX_CBRS_CLOSE = 0x8;
inline constexpr DWORD AFX_CBRS_REGULAR_TABS = 0x20;
inline constexpr DWORD AFX_DEFAULT_DOCKING_PANE_STYLE = AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE;

class CDockablePane : public CWnd {
 public:
  BOOL Create(const wchar_t* caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
              DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD paneStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);

  // The edges the pane may dock to (CBRS_ALIGN_* bits).
  void EnableDocking(DWORD alignments) { m_dwEnabledAlignment = alignments & CBRS_ALIGN_ANY; }
  DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
  // The edge it aligns to now: one CBRS_ALIGN_* bit.
  DWORD GetCurrentAlignment() const { return m_dwBarStyle & CBRS_ALIGN_ANY; }
  void SetCurrentAlignment(DWORD alignment);
  DWORD GetPaneStyle() const { return m_dwPaneStyle; }
  DWORD GetTabbedStyle() const { return m_dwTabbedStyle; }
  BOOL HasGripper() const { return m_bHasGripper; }

 private:
  DWORD m_dwBarStyle = 0;
  DWORD m_dwEnabledAlignment = 0;
  DWORD m_dwPaneStyle = 0;
  DWORD m_dwTabbedStyle = 0;
  BOOL m_bHasGripper = FALSE;
};
