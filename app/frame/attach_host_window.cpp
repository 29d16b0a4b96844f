// Taking the host's document window into the frame, the host-window
// watchers' reports, the caption buttons a full-page view puts away, the
// remembered width of a new office document and the one-shot relayout.
#include <memory>

#include "app/controls/float_shadow_window_ui.h"
#include "app/frame/attach_float_windows.h"
#include "app/frame/host_mode.h"
#include "app/frame/main_frame.h"
#include "app/services/float_windows.h"
#include "app/services/frame_followers.h"
#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "platform/win/menu.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr WPARAM kResetToNoDocumentCommand = 0x100001;
constexpr std::chrono::milliseconds kHostSettlePause{20};
constexpr std::chrono::milliseconds kAttachPause{200};
constexpr int kWithoutPaneWidth = 104;
constexpr int kFirstCaptionButton = 9;
constexpr int kPhoneCaptionButton = 20;
constexpr int kCommandCaptionButtons[] = {14, 15, 16, 17, 19, 11, 12, 18, 10, 21, 25, 26, 27, 30, 31};

enum EHostWatchFlag : int { kAddSlideWasUp = 1, kExercisesWasUp = 2, kVRDistributeWasUp = 4 };

void Pause(std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }

// The host's system menu keeps only its last item, disabled, so the host offers nothing of its own window.
void StripSystemMenu(HWND host) {
  HMENU menu = ::GetSystemMenu(host, FALSE);
  if (menu == nullptr) return;
  for (int item = ::GetMenuItemCount(menu) - 2; item >= 0; --item) {
    ::DeleteMenu(menu, static_cast<UINT>(item), MF_BYPOSITION);
  }
  ::EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
}

// The side panel's shadow strip goes with the floating windows while the host's File view covers the frame.
void ShowShadowStrip(bool show) {
  CFloatShadowWindowUI* strip = CFloatShadowWindowUI::GetInstance();
  if (strip && strip->GetHWND()) ::ShowWindow(strip->GetHWND(), show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

}  // namespace

bool CMainFrame::AttachPPTWindow(HWND host) {
  if (host == nullptr) return false;
  if (!::IsWindow(host)) {
    PostMessage(WM_COMMAND, kResetToNoDocumentCommand, 0);
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMainFrame::AttachPPTWindow IsNotWindow hPPTWnd:%d",
             static_cast<int>(reinterpret_cast<intptr_t>(host)));
    return false;
  }
  if (HostMode() == 0 && ::GetParent(host) != nullptr) return true;
  ::SetWindowLong(host, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_SYSMENU));
  if (GetOfficeVersionType() < 2) {
    ::PostMessage(host, WM_NCACTIVATE, 1, 0);
    Pause(kHostSettlePause);
    ::SetParent(host, m_hWnd);
    Pause(kHostSettlePause);
  } else {
    ::SetParent(host, m_hWnd);
  }
  ::PostMessage(host, WM_NCACTIVATE, 1, 0);
  Pause(kHostSettlePause);
  StripSystemMenu(host);
  m_wndMainPane.RecalcLayout();
  // The window came in where its host had it, over the caption; it belongs in
  // the host area now, not only from the frame's next size on.
  PlaceHostWindow();
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMainFrame::AttachPPTWindow hPPTWnd:%d",
           static_cast<int>(reinterpret_cast<intptr_t>(host)));
  CFloatShadowWindowUI::AdjustShadow();
  MainFloatShadowWindowUISlot::Get().AttachTo(m_hWnd);
  if (!m_bHostAttached) {
    m_bHostAttached = 1;
    CreateHostOwnedFloatWindows(host);
  }
  return true;
}

LRESULT CMainFrame::OnAttachHostWindow(WPARAM wParam, LPARAM) {
  Pause(kAttachPause);
  AttachPPTWindow(reinterpret_cast<HWND>(wParam));
  return 1;
}

LRESULT CMainFrame::OnRememberHostWidth(WPARAM, LPARAM) {
  m_nRememberedWidth = m_nLastWidth;
  m_bUseRememberedWidth = true;
  return 1;
}

void CMainFrame::StartPPTDockWatchThread() { m_dockWatcher.Start(m_hWnd); }

LRESULT CMainFrame::OnHostWatch(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case kFullPageViewShown:
      OnFullPageViewShown();
      break;
    case kFullPageViewGone:
      OnFullPageViewGone();
      break;
    case kAddSlideWindowWanted:
      RequestAddSlideWindow(this);
      break;
    case kDockWatchWanted:
      StartPPTDockWatchThread();
      break;
    case kCaptionButtonsOn:
    case kCaptionButtonsOff:
      EnableCaptionButtons(wParam == kCaptionButtonsOn, wParam == kCaptionButtonsOn);
      break;
    case kStartWindowShown:
    case kStartWindowHidden:
      SetActiveViewFlag(this, wParam == kStartWindowShown);
      break;
    case kPaneLayoutWanted:
      m_wndMainPane.RecalcLayout();
      break;
    case kExercisesWindowHidden:
      HideExercisesEditWindow();
      break;
    case kVRDistributeWindowHidden:
      HideVRDistributeWindow();
      break;
    case kExercisesWindowWanted:
    case kClassroomPlayWindowsWanted: {
      const std::unique_ptr<SFloatWindowRequest> request(reinterpret_cast<SFloatWindowRequest*>(lParam));
      if (!request) break;
      if (wParam == kExercisesWindowWanted) {
        ShowExercisesEditWindow(this, request->text, request->second);
      } else {
        ShowClassroomPlayWindows(request->text, this, request->number);
      }
      break;
    }
    default:
      break;
  }
  return 1;
}

// The host's File view covers the frame: the floating windows go and the caption's commands rest.
void CMainFrame::OnFullPageViewShown() {
  if (m_nHostWatchFlags.load() == 0) {
    int flags = kAddSlideWasUp;
    HideAddSlideWindow();
    if (HideExercisesEditWindow()) {
      flags |= kExercisesWasUp;
    } else if (HideVRDistributeWindow()) {
      flags |= kVRDistributeWasUp;
    }
    m_nHostWatchFlags = flags;
    ShowShadowStrip(false);
  }
  if (!m_bCaptionOffForFullPage) {
    EnableCaptionButtons(false, false);
    m_bCaptionOffForFullPage = true;
  }
}

void CMainFrame::OnFullPageViewGone() {
  const int flags = m_nHostWatchFlags.exchange(0);
  if (flags != 0) ShowShadowStrip(true);
  if (flags & kAddSlideWasUp) RequestAddSlideWindow(this);
  if (flags & kExercisesWasUp) {
    ShowExercisesEditWindow(this, L"", L"");
  } else if (flags & kVRDistributeWasUp) {
    ShowClassroomPlayWindows(L"", this, 0);
  }
  if (m_bCaptionOffForFullPage) {
    EnableCaptionButtons(true, true);
    m_bCaptionOffForFullPage = false;
  }
}

void CMainFrame::EnableCaptionButtons(bool first, bool others) {
  EnableButton(kFirstCaptionButton, first);
  for (int id : kCommandCaptionButtons) EnableButton(id, others);
  if (GetAppSettings()->IsModuleVisible(L"Module_MobileConnect")) EnableButton(kPhoneCaptionButton, first);
}

void CMainFrame::PlaceHostWindow() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int kind = ::IsZoomed(m_hWnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  ResizeEmbeddedOfficeWindow(client.right - PaneClientWidth(), kind, client.bottom, HostMode(), m_hWnd);
}

int CMainFrame::HostWindowWidth(int frameWidth) const {
  return frameWidth - (m_wndMainPane.GetSafeHwnd() ? PaneClientWidth() : kWithoutPaneWidth);
}

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == 0 || id != m_nRelayoutTimer) return;
  KillTimer(id);
  m_nRelayoutTimer = 0;
  RecalcLayout();
  ResizeEmbeddedOfficeWindow(HostWindowWidth(m_nLastWidth), static_cast<int>(m_nLastSizeKind), m_nLastHeight,
                             HostMode(), m_hWnd);
  RefreshFloatWindows(this);
}
