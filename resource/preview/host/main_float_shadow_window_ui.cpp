/*
 * Creates the shadow strip on the first attach and keeps it just under the main frame's caption.
 * Each later call to place it reads the frame's rectangle afresh, and hides the strip instead
 * while the frame is minimised.
 */
#include "resource/preview/host/main_float_shadow_window_ui.h"

#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/layered_window.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

CMainFloatShadowWindowUI* CMainFloatShadowWindowUI::GetInstance() {
  static CMainFloatShadowWindowUI* instance = new CMainFloatShadowWindowUI();
  return instance;
}

// A shadow darkens what lies under it; it never hides it.
void CMainFloatShadowWindowUI::InitWindow() { orva::win::SetSeeThroughWhereBlended(GetHWND()); }

void CMainFloatShadowWindowUI::AttachTo(HWND frame) {
  // Made once; a later attach with another frame only places the strip again, and the place comes
  // from the application's main window, not from the argument.
  if (m_hWnd == nullptr) Create(frame, GetWindowClassName(), WS_POPUP | WS_CHILD, WS_EX_NOACTIVATE, 0, 0, 0, 0);
  PlaceStripUnderFrameCaption();
}

void CMainFloatShadowWindowUI::PlaceStripUnderFrameCaption() {
  if (m_hWnd == nullptr) return;
  // Looked up once; again only when that window has gone.
  if (m_mainWindow == nullptr || !::IsWindow(m_mainWindow)) {
    CWnd* main = AfxGetMainWnd();
    m_mainWindow = main != nullptr ? main->GetSafeHwnd() : nullptr;
    if (m_mainWindow == nullptr) return;
  }
  if (::IsIconic(m_mainWindow)) {
    ::ShowWindow(m_hWnd, SW_HIDE);
    return;
  }
  // A frame from 100 to 1100 across with its top at 50 puts the strip at 103, 100, with a width of
  // 994 and a height of 6.
  RECT frame{};
  ::GetWindowRect(m_mainWindow, &frame);
  ::SetWindowPos(m_hWnd, nullptr, frame.left + 3, frame.top + 50, frame.right - frame.left - 6, 6,
                 SWP_NOACTIVATE | SWP_NOZORDER);
  ::ShowWindow(m_hWnd, SW_SHOWNA);
}
