// The frame's own geometry handlers: the embedded host window follows the
// client area left of the side panel, the caption's plate texts get the room
// the width leaves, the floating windows, tips, shadow strips and state
// windows follow the frame, an update window put away while minimised comes
// back at the next size, and the panel's background is painted light grey.
#include <utility>

#include "app/frame/attach_float_windows.h"
#include "app/frame/host_mode.h"
#include "app/controls/float_shadow_window_ui.h"
#include "app/frame/main_frame.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/frame_followers.h"
#include "app/services/frame_services.h"
#include "app/services/window_message_services.h"
#include "app/skin/guide_anchor_registry.h"
#include "platform/gfx/color.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr int kPlateTextReserve = 1200;  // caption width the other buttons take
constexpr COLORREF kPaneBackground = RGB(228, 228, 228);
constexpr UINT kPlaceUpdateTipMessage = 1825;
constexpr UINT kPlacePackTipMessage = 4045;

}  // namespace

void CMainFrame::OnSize(UINT kind, int cx, int cy) {
  // The skinned caption has taken the size already, before the message table.
  CFrameWndEx::OnSize(kind, cx, cy);
  // A size posted earlier (the side panel posts one when it lays out) may be
  // stale by now; the host window follows the client area as it is.
  if (kind != SIZE_MINIMIZED) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    cx = client.right;
    cy = client.bottom;
  }
  m_nLastSizeKind = kind;
  m_nLastWidth = cx;
  m_nLastHeight = cy;
  for (CDUIButton* plate : {m_pBtnChapter, m_pBtnPreparation}) {
    if (plate) plate->maxTextWidth = cx - kPlateTextReserve;
  }
  DownloadManagerUISlot::Get().CenterOnMainWindow();
  if (GetOfficeVersionType() >= 2) {
    if (HWND view = ::FindWindowEx(m_hWnd, nullptr, L"FullpageUIHost", nullptr)) {
      ::MoveWindow(view, 0, -6, cx, cy + 6, TRUE);
      ::SetForegroundWindow(view);
    }
  }
  // A new office document keeps the width the frame had when it was made.
  int hostWidth = cx - PaneClientWidth();
  if (m_bUseRememberedWidth && ::IsZoomed(m_hWnd)) {
    hostWidth = HostWindowWidth(m_nRememberedWidth);
    m_bUseRememberedWidth = false;
  }
  ResizeEmbeddedOfficeWindow(hostWidth, static_cast<int>(kind), cy, HostMode(), m_hWnd);
  PostTipPlacements();
  if (std::exchange(m_bTipOnNextSize, false)) PostMessage(kPlaceUpdateTipMessage, 0, 0);
  ShowUpdateWindowPutAway(kind);
  if (std::exchange(m_bPackTipOnNextSize, false)) PostMessage(kPlacePackTipMessage, 0, 0);
  RefreshFloatWindows(this);
  PlaceFollowers();
  if (kind == SIZE_MINIMIZED) {
    const LONG exStyle = ::GetWindowLong(m_hWnd, GWL_EXSTYLE);
    if (exStyle & WS_EX_TOOLWINDOW) ::SetWindowLong(m_hWnd, GWL_EXSTYLE, exStyle & ~static_cast<LONG>(WS_EX_TOOLWINDOW));
  }
  IFloatWindow& subjectTool = SubjectToolTopStateWindowSlot::Get();
  if (subjectTool.GetHWND() != nullptr && ::IsWindowVisible(subjectTool.GetHWND())) subjectTool.Place();
}

void CMainFrame::OnMove(int x, int y) {
  PostTipPlacements();
  RefreshFloatWindows(this);
  DownloadManagerUISlot::Get().CenterOnMainWindow();
  PlaceFollowers();
  // The buttons keep their place in the caption, but the guides point at them on the screen.
  CGuideAnchorRegistry::GetInstance()->FireAllAnchorEvents();
  CFrameWndEx::OnMove(x, y);
}

// The windows that lie along or over the frame without being placed by it.
void CMainFrame::PlaceFollowers() {
  LiveFloatWindowUISlot::Get().Place(PaneClientWidth());
  CFloatShadowWindowUI::AdjustShadow();
  MainFloatShadowWindowUISlot::Get().PlaceStripUnderFrameCaption();
  NormalEditStateWindowSlot::Get().Place();
}

// The update window that minimising put away covers the frame again once it has a size.
void CMainFrame::ShowUpdateWindowPutAway(UINT kind) {
  IWindowMessageServices& windows = WindowMessageServicesSlot::Get();
  if (!m_bUpdateWndOnNextSize || !windows.HasUpdateWindow() || kind == SIZE_MINIMIZED || ::IsIconic(m_hWnd)) return;
  RECT frame{};
  ::GetWindowRect(m_hWnd, &frame);
  windows.ShowUpdateWindowAt(frame);
  // Put away, it missed its paints; the press at its origin wakes it as a click on it would.
  if (const HWND update = windows.GetUpdateWindow()) {
    ::InvalidateRect(update, nullptr, TRUE);
    ::PostMessage(update, WM_LBUTTONDOWN, 0, 0);
  }
  m_bUpdateWndOnNextSize = false;
}

// The tips that hang under caption buttons follow the frame.
void CMainFrame::PostTipPlacements() {
  const HWND tip = UpdateTipDialogSlot::Get().GetHWND();
  if (tip != nullptr && ::IsWindowVisible(tip)) PostMessage(kPlaceUpdateTipMessage, 0, 0);
}

int CMainFrame::PaneClientWidth() const {
  if (!m_wndMainPane.GetSafeHwnd()) return 0;
  RECT client{};
  m_wndMainPane.GetClientRect(&client);
  return client.right - client.left;
}

void CMainFrame::PaintPaneBackground() {
  const HWND pane = m_wndMainPane.GetSafeHwnd();
  if (!pane) return;
  RECT area{};
  ::GetClientRect(pane, &area);
  area.left -= 2;
  area.right += 2;
  HDC dc = ::GetDC(pane);
  HBRUSH brush = ::CreateSolidBrush(kPaneBackground);
  ::FillRect(dc, &area, brush);
  ::DeleteObject(brush);
  ::ReleaseDC(pane, dc);
  ::UpdateWindow(pane);
}

void CMainFrame::OnPaint() {
  PAINTSTRUCT paint;
  ::BeginPaint(m_hWnd, &paint);
  PaintPaneBackground();
  ::EndPaint(m_hWnd, &paint);
}

LRESULT CMainFrame::OnEraseBkgnd(WPARAM, LPARAM) {
  PaintPaneBackground();
  return TRUE;
}
