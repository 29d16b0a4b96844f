/*
 * Works out a centred position on each axis separately, limits it to the permitted area, and moves
 * the window without resizing or activating it.
 */
#include "platform/win/window_centering.h"

#include <algorithm>

#include "platform/win/screen.h"
#include "platform/win/window_placement.h"

namespace orva::win {

namespace {

// For an area 0 to 1920, a centre span 1500 to 1900 and a length of 600, start is 1500 + (400 -
// 600) / 2 = 1400. The end limit 1920 - 600 lowers it to 1320.
LONG CentredStart(LONG areaStart, LONG areaEnd, LONG centreStart, LONG centreEnd, LONG length) {
  LONG start = centreStart + (centreEnd - centreStart - length) / 2;
  // When the window is larger than the area its start edge wins.
  return std::max(areaStart, std::min(start, areaEnd - length));
}

RECT WorkAreaNear(HWND window) {
  MONITORINFO info;
  if (!GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return info.rcWork;
}

}  // namespace

BOOL CenterWindowOver(HWND window, HWND reference) {
  RECT own{};
  if (!GetWindowRect(window, &own)) return FALSE;
  RECT area{};
  RECT centre{};
  // A child is positioned relative to its parent's client area, so that rectangle serves as both
  // area and centre.
  if (IsChildStyle(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)))) {
    GetClientRect(GetParent(window), &area);
    centre = area;
  } else {
    area = WorkAreaNear(reference ? reference : window);
    centre = area;
    if (reference) GetWindowRect(reference, &centre);
  }
  LONG width = own.right - own.left;
  LONG height = own.bottom - own.top;
  int x = CentredStart(area.left, area.right, centre.left, centre.right, width);
  int y = CentredStart(area.top, area.bottom, centre.top, centre.bottom, height);
  return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace orva::win
