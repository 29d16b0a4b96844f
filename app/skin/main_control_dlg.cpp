#include "app/skin/main_control_dlg.h"

#include "app/settings/app_settings.h"
#include "app/skin/main_pane.h"
#include "app/skin/side_panel_services.h"
#include "core/system/tick_source.h"

namespace {

constexpr int kItemExplorerOrder = 2;
constexpr int kGroupExplorerOrder = 1;

// Unsigned subtraction: right across the wrap of the tick count.
bool MoreThanSince(DWORD now, uint32_t since, DWORD interval) { return static_cast<DWORD>(now - since) > interval; }

}  // namespace

BEGIN_MESSAGE_MAP(CMainControlDlg, CPanelInnerDlg)
ON_WM_TIMER()
ON_MESSAGE(WM_SHOW_GUIDE_WINDOW, &CMainControlDlg::OnShowGuideWindow)
ON_MESSAGE(WM_RESTORE_FRAME_ICONS, &CMainControlDlg::OnRestoreFrameIcons)
ON_MESSAGE(WM_SHOW_LOGIN_PANEL, &CMainControlDlg::OnShowLoginPanel)
END_MESSAGE_MAP()

BOOL CMainControlDlg::OnInitDialog() {
  CWnd* frame = GetTopLevelParent();
  m_listBar = SidePanelServices().ListBar(frame ? frame->m_hWnd : nullptr);
  BOOL hosting = CPanelInnerDlg::OnInitDialog();
  if (CAppSettings* settings = GetAppSettings()) {
    settings->updateReminderTick = settings->updateCheckTick = orva::CurrentTick();
  }
  SetTimer(kUpdateTimerId, kUpdateTimerPeriodMs);
  return hosting;
}

int CMainControlDlg::GetWidth() {
  CAppSettings* settings = GetAppSettings();
  return settings ? settings->rightBarWidth : 104;
}

void CMainControlDlg::OnTimer(UINT_PTR id) {
  CAppSettings* settings = GetAppSettings();
  if (id != kUpdateTimerId || !settings) {
    CPanelInnerDlg::OnTimer(id);
    return;
  }
  DWORD now = orva::CurrentTick();
  if (settings->updateCheckState != 1) {
    if (MoreThanSince(now, settings->updateCheckTick, kUpdateCheckIntervalMs)) {
      settings->updateCheckTick = now;
      SidePanelServices().CheckForUpdate();
    }
    return;
  }
  // The reminder starts its day again when it is given, so it comes once a
  // day rather than at every tick once the first day is over.
  if (MoreThanSince(now, settings->updateReminderTick, kUpdateReminderIntervalMs)) {
    settings->updateReminderTick = now;
    if (CWnd* frame = GetTopLevelParent()) {
      frame->PostMessage(WM_SHOW_UPDATE_WINDOW, kUpdateReminder, 0);
    }
  }
}

LRESULT CMainControlDlg::OnShowGuideWindow(WPARAM prepare, LPARAM mode) {
  CWnd* frame = GetTopLevelParent();
  if (!frame || SidePanelServices().IsGuideWindowOpen()) {
    return 0;
  }
  RECT frameRect{};
  frame->GetWindowRect(&frameRect);
  SidePanelServices().ShowGuideWindow(frame->m_hWnd, static_cast<int>(mode), frameRect, prepare != 0);
  return 0;
}

LRESULT CMainControlDlg::OnRestoreFrameIcons(WPARAM, LPARAM) {
  SidePanelServices().RestoreFrameIcons();
  return 0;
}

LRESULT CMainControlDlg::OnShowLoginPanel(WPARAM, LPARAM) {
  CMainPane* pane = CMainPane::GetMainPane();
  if (!pane) {
    return 0;
  }
  if (CPanelInnerDlg* items = pane->GetInner(kItemExplorerOrder)) {
    items->ShowWindow(SW_HIDE);
  }
  if (CPanelInnerDlg* groups = pane->GetInner(kGroupExplorerOrder)) {
    groups->ShowWindow(SW_SHOW);
  }
  SidePanelServices().ShowLoginLayout(0);
  // The pane makes room for the column it now shows.
  pane->RecalcLayout();
  return 0;
}
