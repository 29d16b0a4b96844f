// What the account panes need of the explorer's pop-out panel that hosts
// them: its window, which owns the panes' hand-over timers, and the timer
// procedure that finishes each pane's sequence there (1086 after a login).
// The panel belongs to a later subsystem and implements this; UI thread only.
#pragma once

#include "platform/win/timer.h"
#include "platform/win/win_types.h"

class IAccountPanelHost {
 public:
  virtual ~IAccountPanelHost() = default;
  virtual HWND GetHostWindow() const = 0;
  virtual TIMERPROC GetTimerProcedure() const = 0;
};

inline constexpr UINT_PTR kLoginCompletedTimer = 1086;
inline constexpr UINT kLoginCompletedDelayMs = 1000;
