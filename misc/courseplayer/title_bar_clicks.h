// The course player has no caption of its own: its edges resize it, a
// double click anywhere maximises or restores it, and a press outside its
// buttons drags it. These are the parts of its hit testing that depend only
// on the point, the button and the time, so they are told the tick.
#pragma once

#include "platform/win/win_types.h"

namespace course_play {

// The resize border's answer for a client point of a window that is not
// maximised: the corners within 6 pixels, the edges within 3; HTNOWHERE
// elsewhere.
LRESULT ResizeBorderHit(const RECT& client, POINT point);

// Counts the left button's transitions as the hit tests see them: press,
// release, press, release, each within 200 ms of the one before, is a double
// click; it toggles maximised unless the last toggle was at most 1000 ms ago.
class CTitleBarClicks {
 public:
  enum class EAnswer { kNone, kDoubleClick, kToggle };

  explicit CTitleBarClicks(DWORD now);
  EAnswer Count(bool buttonDown, DWORD now);

 private:
  int m_transitions = 0;
  bool m_down = true;
  DWORD m_lastTransition;
  DWORD m_lastToggle;
};

}  // namespace course_play
