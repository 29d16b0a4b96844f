/*
 * Keeps the full preview over the whole of its nearest monitor, taskbar area included, whatever
 * the show flag says.
 */
#include "resource/preview/host/full_preview_window.h"

#include "platform/win/screen.h"
#include "platform/win/window_placement.h"

CFullPreviewWindow* CFullPreviewWindow::GetInstance() {
  static CFullPreviewWindow* instance = new CFullPreviewWindow();
  return instance;
}

CFullPreviewWindow::CFullPreviewWindow()
    : CNavigableWindowWithCef(L"FullPreviewWindow", L"FullPreviewWebWindow", L"FullViewWindow\\window.xml") {}

// The monitor's own corner, so that on a second monitor it covers that one.
void CFullPreviewWindow::PlaceOverFrame(bool) {
  MONITORINFO monitor{};
  // GetMonitorInfo needs the structure's size filled in first; if it fails, the window stays where
  // it was.
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfo(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  // A 1920 by 1080 monitor to the right of an equal one has left 1920 and right 3840, giving a
  // width of 1920.
  const RECT& area = monitor.rcMonitor;
  ::MoveWindow(m_hWnd, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
}
