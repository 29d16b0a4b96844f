/*
 * Answers questions about screen sizes and monitors from the current display's list of monitors.
 * The list is fetched anew instead of being kept, and a monitor handle is just a position in it,
 * so a handle may mean another monitor once the list changes. The MonitorFrom functions give out
 * handles and GetMonitorInfo turns them back into an entry. The first entry serves as the primary
 * monitor, and the list must not be empty.
 */
#include "platform/win/screen.h"

#include <algorithm>
#include <climits>

#include "platform/win/display.h"
#include "platform/win/last_error.h"
#include "platform/win/window_placement.h"

using orva::win::SMonitor;

namespace {

// A monitor handle is its place in the display's list, plus one.
HMONITOR HandleOf(size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

// The smallest rectangle around all monitors. One from 0 to 1920 with another from -1280 to 0 on
// its left gives -1280 to 1920, a width of 3200.
RECT VirtualScreen(const std::vector<SMonitor>& monitors) {
  RECT all = monitors.front().rect;
  for (const SMonitor& m : monitors) {
    all.left = std::min(all.left, m.rect.left);
    all.top = std::min(all.top, m.rect.top);
    all.right = std::max(all.right, m.rect.right);
    all.bottom = std::max(all.bottom, m.rect.bottom);
  }
  return all;
}

// Horizontal plus vertical distance, zero when the point is inside. Right and bottom edges lie
// outside the rectangle, hence the +1: x = 1920 against a right edge of 1920 is 1 away.
LONG DistanceTo(const RECT& r, POINT p) {
  LONG dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
  LONG dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
  return dx + dy;
}

LONG Overlap(const RECT& a, const RECT& b) {
  LONG w = std::min(a.right, b.right) - std::max(a.left, b.left);
  LONG h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both sides are tested because two negative ones would multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

HMONITOR Fallback(const std::vector<SMonitor>& monitors, DWORD flags, POINT near) {
  if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
  if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  size_t best = 0;
  for (size_t i = 1; i < monitors.size(); ++i) {
    // Strictly less, so of two equally near monitors the earlier in the list wins.
    if (DistanceTo(monitors[i].rect, near) < DistanceTo(monitors[best].rect, near)) best = i;
  }
  return HandleOf(best);
}

}  // namespace

int GetSystemMetrics(int index) {
  std::vector<SMonitor> monitors = orva::win::CurrentDisplay().Monitors();
  const SMonitor& primary = monitors.front();
  RECT all = VirtualScreen(monitors);
  switch (index) {
    case SM_CXSCREEN:
      return primary.rect.right - primary.rect.left;
    case SM_CYSCREEN:
      return primary.rect.bottom - primary.rect.top;
    case SM_CXMAXIMIZED:
      return primary.work.right - primary.work.left;
    case SM_CYMAXIMIZED:
      return primary.work.bottom - primary.work.top;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXMINTRACK:
      return 136;
    case SM_CYMINTRACK:
      return 39;
    case SM_CYCAPTION:
      return 0;  // captions are the windows' own here
    case SM_XVIRTUALSCREEN:
      return all.left;
    case SM_YVIRTUALSCREEN:
      return all.top;
    case SM_CXVIRTUALSCREEN:
      return all.right - all.left;
    case SM_CYVIRTUALSCREEN:
      return all.bottom - all.top;
    case SM_CMONITORS:
      return static_cast<int>(monitors.size());
    default:
      return 0;
  }
}

// Only the work area of the first monitor can be asked for, and value must point to a RECT.
BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || !value) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *static_cast<RECT*>(value) = orva::win::CurrentDisplay().Monitors().front().work;
  return TRUE;
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  std::vector<SMonitor> monitors = orva::win::CurrentDisplay().Monitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    if (DistanceTo(monitors[i].rect, point) == 0) return HandleOf(i);
  }
  return Fallback(monitors, flags, point);
}

// Picks the monitor with the largest shared area. A rectangle from 1800 to 2200 across an edge at
// 1920 has 120 on the left and 280 on the right, so the right one is chosen; equal areas go to the
// earlier monitor.
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  if (!rect) return MonitorFromPoint(POINT{}, flags);
  std::vector<SMonitor> monitors = orva::win::CurrentDisplay().Monitors();
  size_t best = 0;
  LONG bestArea = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    LONG area = Overlap(monitors[i].rect, *rect);
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  if (bestArea > 0) return HandleOf(best);
  // Nothing overlaps, as with an empty or off-screen rectangle, so its centre decides what is
  // nearest.
  return Fallback(monitors, flags, POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2});
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  RECT rect;
  // Without a rectangle there is no place to measure from, so even the nearest-monitor flag gives
  // the first monitor.
  if (!GetWindowRect(window, &rect)) return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
  return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  std::vector<SMonitor> monitors = orva::win::CurrentDisplay().Monitors();
  auto index = reinterpret_cast<uintptr_t>(monitor);
  // Handles count from one, so null is refused, as is a handle beyond the present list, such as 2
  // after the second monitor has gone. info is left untouched then.
  if (!info || index == 0 || index > monitors.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SMonitor& m = monitors[index - 1];
  info->rcMonitor = m.rect;
  info->rcWork = m.work;
  info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
