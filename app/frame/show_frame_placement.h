// CShowFramePlacement: where the frame stood when a slide show began, put back
// when the show ends. The show's tool bar makes the frame give way on the
// show's monitor (it minimises it), and a minimised window restored on this
// desktop comes back in its normal place, not maximised: after a start that
// place is the frame's creation size, a pixel at the screen's centre. So the
// frame's own state is kept here before the bar touches it, and the frame
// goes back to exactly that, by whatever road the show ended.
//
// Kept once per show: a second start while a show runs (the host reporting it
// again, a display change fitting the bar anew) keeps the first. A frame that
// was already minimised or hidden when the show began is left as the rest of
// the program leaves it. A normal place that no monitor shows any more (the
// display shrank during the show) is moved into the nearest monitor's work area.
//
// UI thread only; it holds no window, only the frame's handle for each call.
#pragma once

#include <optional>

#include "platform/win/window.h"

class CShowFramePlacement {
 public:
  // Before the show's tool bar comes: the frame as it stands now.
  void Keep(HWND frame);
  // The show ended: the frame as it was kept, and nothing kept any more.
  void Restore(HWND frame);
  bool HasKept() const { return m_kept.has_value(); }

 private:
  struct SKept {
    bool maximised = false;
    RECT normal{};
  };

  static RECT OnAMonitor(const RECT& place);

  std::optional<SKept> m_kept;
};
