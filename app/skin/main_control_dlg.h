// CMainControlDlg: the right-most column of the side panel (place 0), as wide
// as the settings' right bar, hosting the list bar. It is the one shown from
// the start, and it runs the self-update timer: every ten minutes it starts
// an update check when none is prepared and half an hour has passed since the
// last, and once a day it reminds the frame of a prepared update (2026). It
// also opens the guide window (2024), restores the frame's icons (2025) and
// puts the side panel into its login layout (2031) when the frame asks.
// Tick differences are taken modulo 2^32, so the timer keeps its pace across
// the tick count's wrap.
#pragma once

#include "app/skin/panel_inner_dlg.h"

inline constexpr UINT_PTR kUpdateTimerId = 5522;
inline constexpr UINT kUpdateTimerPeriodMs = 600000;
inline constexpr DWORD kUpdateCheckIntervalMs = 1800000;
inline constexpr DWORD kUpdateReminderIntervalMs = 86400000;

inline constexpr UINT WM_SHOW_GUIDE_WINDOW = 2024;   // wParam: prepare the pages; lParam: the mode
inline constexpr UINT WM_RESTORE_FRAME_ICONS = 2025;
inline constexpr UINT WM_SHOW_UPDATE_WINDOW = 2026;  // to the frame; wParam 3: the daily reminder
inline constexpr UINT WM_SHOW_LOGIN_PANEL = 2031;
inline constexpr WPARAM kUpdateReminder = 3;

class CMainControlDlg : public CPanelInnerDlg {
 public:
  BOOL OnInitDialog() override;
  int GetOrder() override { return 0; }
  int GetWidth() override;
  void SetWidth(int) override {}
  DuiLib::CWindowWnd* GetInnerWindow() override { return m_listBar; }

 protected:
  void OnTimer(UINT_PTR id);
  LRESULT OnShowGuideWindow(WPARAM prepare, LPARAM mode);
  LRESULT OnRestoreFrameIcons(WPARAM, LPARAM);
  LRESULT OnShowLoginPanel(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  DuiLib::CWindowWnd* m_listBar = nullptr;
};
