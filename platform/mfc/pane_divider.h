// CPaneDivider: the sizing bar the docking layer puts beside a resizable
// docked pane, on the side that faces the view. Dragging it with the left
// button makes the pane wider or narrower (taller or shorter for a pane
// docked at the top or bottom) and lays the frame out again; a disabled bar
// takes no drag, which is how a frame fixes a pane's size. Its window class
// begins with "Afx:Slider", by which frame code finds it among the frame's
// children. It lives as long as its frame keeps the pane docked.
#pragma once

#include "platform/mfc/dockable_pane.h"

class CFrameWnd;

class CPaneDivider : public CWnd {
 public:
  static constexpr int kThickness = 4;

  BOOL Create(CFrameWnd* frame, CDockablePane* pane);
  HWND GetPane() const { return m_pane; }

 protected:
  const wchar_t* DefaultClassName() const override { return L"Afx:Slider"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  void StartDrag(LPARAM clientPoint);
  void Drag(LPARAM clientPoint);
  POINT ToScreen(LPARAM clientPoint) const;

  CFrameWnd* m_frame = nullptr;
  HWND m_pane = nullptr;
  bool m_dragging = false;
  POINT m_dragStart{};
  SIZE m_startSize{};
};
