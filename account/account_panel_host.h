// What the account panes need of the explorer's pop-out panel that hosts
// them: its window, which owns the panes' hand-over timers, and the timer
// procedure that finishes each pane's sequence there (1086 after a login,
// 1088 after a registration, 1089 after a password change),
// and what a login that finishes without the network asks of the panel.
// The panel belongs to a later subsystem and implements this; UI thread only.
#pragma once

#include <cstdint>

#include "platform/win/timer.h"
#include "platform/win/win_types.h"

class IAccountPanelHost {
 public:
  virtual ~IAccountPanelHost() = default;
  virtual HWND GetHostWindow() const = 0;
  virtual TIMERPROC GetTimerProcedure() const = 0;
  // Hides the item explorer and the group explorer.
  virtual void HideExplorers() = 0;
  virtual void RefreshListBar() = 0;
  // The page of the panel's sliding layout shown now, whether the panel is shown, and hiding it.
  virtual int CurrentPage() const = 0;
  virtual bool IsPanelVisible() const = 0;
  virtual void HidePanel() = 0;
};

// The pages of the panel's sliding layout that the panes ask about.
inline constexpr int kRecoveryPage = 3;

// The hand-over timers of the panes on the host window, each a one-second one-shot.
inline constexpr UINT_PTR kLoginCompletedTimer = 1086;
inline constexpr UINT_PTR kRegisteredTimer = 1088;
inline constexpr UINT_PTR kPasswordChangedTimer = 1089;
inline constexpr UINT kPaneTimerDelayMs = 1000;
// Announces a login: first argument the login source, second 1 for a login from the cache.
inline constexpr int32_t kLoginAnnouncedEvent = 1028;
