#include "app/frame/show_frame_placement.h"

#include <algorithm>

#include "platform/win/screen.h"
#include "platform/win/window_placement.h"

void CShowFramePlacement::Keep(HWND frame) {
  if (m_kept || !::IsWindow(frame) || !::IsWindowVisible(frame) || ::IsIconic(frame)) return;
  SKept kept;
  kept.maximised = ::IsZoomed(frame) != FALSE;
  ::GetWindowRect(frame, &kept.normal);
  m_kept = kept;
}

void CShowFramePlacement::Restore(HWND frame) {
  if (!m_kept) return;
  const SKept kept = *m_kept;
  m_kept.reset();
  if (!::IsWindow(frame)) return;
  if (kept.maximised) {
    // Straight from minimised to maximised: through the normal state it would
    // take the creation size as its place to come back to.
    if (::IsIconic(frame) || !::IsZoomed(frame)) ::ShowWindow(frame, SW_SHOWMAXIMIZED);
    return;
  }
  if (::IsIconic(frame) || ::IsZoomed(frame)) ::ShowWindow(frame, SW_RESTORE);
  const RECT place = OnAMonitor(kept.normal);
  RECT now{};
  ::GetWindowRect(frame, &now);
  if (now.left != place.left || now.top != place.top || now.right != place.right || now.bottom != place.bottom) {
    ::SetWindowPos(frame, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

RECT CShowFramePlacement::OnAMonitor(const RECT& place) {
  if (MonitorFromRect(&place, MONITOR_DEFAULTTONULL) != nullptr) return place;
  MONITORINFO monitor;
  if (!GetMonitorInfo(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) return place;
  const RECT& work = monitor.rcWork;
  const LONG width = std::min(place.right - place.left, work.right - work.left);
  const LONG height = std::min(place.bottom - place.top, work.bottom - work.top);
  const LONG left = std::clamp(place.left, work.left, work.right - width);
  const LONG top = std::clamp(place.top, work.top, work.bottom - height);
  return RECT{left, top, left + width, top + height};
}
