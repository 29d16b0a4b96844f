/*
 * Decides from plain values whether a point lies on the resize border and whether button changes
 * make a double click. Count keeps its state between calls, so it must see the button at each hit
 * test, with ticks from one clock.
 */
#include "misc/courseplayer/title_bar_clicks.h"

#include "platform/win/messages.h"

namespace course_play {

namespace {

constexpr int kCorner = 6;
constexpr int kEdge = 3;
constexpr DWORD kTransitionGapMs = 200;
constexpr DWORD kToggleGapMs = 1000;
constexpr int kDoubleClickTransitions = 4;

}  // namespace

LRESULT ResizeBorderHit(const RECT& client, POINT point) {
  const auto near = [&](int limit) {
    struct {
      bool left, right, top, bottom;
    } sides{point.x < client.left + limit, point.x >= client.right - limit, point.y < client.top + limit,
            point.y >= client.bottom - limit};
    return sides;
  };
  const auto corner = near(kCorner);
  if (corner.left && corner.top) return HTTOPLEFT;
  if (corner.right && corner.top) return HTTOPRIGHT;
  if (corner.left && corner.bottom) return HTBOTTOMLEFT;
  if (corner.right && corner.bottom) return HTBOTTOMRIGHT;
  // Corners were tested first with the wider limit: (4, 4) is a corner, while (4, 100) is neither
  // corner nor edge.
  const auto edge = near(kEdge);
  if (edge.left) return HTLEFT;
  if (edge.right) return HTRIGHT;
  if (edge.top) return HTTOP;
  if (edge.bottom) return HTBOTTOM;
  return HTNOWHERE;
}

CTitleBarClicks::CTitleBarClicks(DWORD now) : m_lastTransition(now), m_lastToggle(now) {}

CTitleBarClicks::EAnswer CTitleBarClicks::Count(bool buttonDown, DWORD now) {
  // A longer pause starts a new sequence from a released button.
  if (now - m_lastTransition > kTransitionGapMs) {
    m_transitions = 0;
    m_down = false;
  }
  if (buttonDown == m_down) return EAnswer::kNone;
  m_down = buttonDown;
  ++m_transitions;
  m_lastTransition = now;
  if (m_transitions < kDoubleClickTransitions) return EAnswer::kNone;
  m_transitions = 0;
  m_down = false;
  // A double click too soon after a toggle is still reported, so the caller can consume it.
  if (now - m_lastToggle <= kToggleGapMs) return EAnswer::kDoubleClick;
  m_lastToggle = now;
  return EAnswer::kToggle;
}

}  // namespace course_play
