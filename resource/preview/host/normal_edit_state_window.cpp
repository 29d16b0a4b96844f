/*
 * Lays the pane over the main frame beside the side panel and keeps the browser host fitted inside
 * it. The frame's moves come in through PlaceOverFrame and the window's own size changes through
 * WM_SIZE and FitBrowser; both end in PlaceHost, the one place here that sizes the host.
 */
#include "resource/preview/host/normal_edit_state_window.h"

#include "app/browser/zv_cef_lib.h"
#include "app/skin/main_pane.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"

namespace {

// The browser's margin inside the window.
constexpr int kHostMargin = 10;

}  // namespace

CNormalEditStateWindow* CNormalEditStateWindow::GetInstance() {
  static CNormalEditStateWindow* instance = new CNormalEditStateWindow();
  return instance;
}

CNormalEditStateWindow::CNormalEditStateWindow()
    : CBaseWindowWithCef(L"NormalEditStateWindow", L"NormalEditStateWebWindow",
                         L"EditStateWindow\\NormalEditWindow.xml") {}

// The same margin whether the frame placed the window or the window changed
// size, so that a resize keeps the browser where the placement put it.
void CNormalEditStateWindow::PlaceHost(int width, int height) {
  // With no insets, an 800 by 600 window gives a host of 780 by 580 at 10, 10.
  const RECT& insets = Insets();
  ::SetWindowPos(GetHostWindow(), nullptr, kHostMargin + insets.left, kHostMargin + insets.top,
                 width - insets.left - insets.right - 2 * kHostMargin,
                 height - insets.top - insets.bottom - 2 * kHostMargin, SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
  // Told last, once the host window has its new size.
  CZvCefLib::GetInstance()->SizeChange(GetHostWindow());
}

void CNormalEditStateWindow::PlaceOverFrame(bool show) {
  CMainPane* pane = CMainPane::GetMainPane();
  if (pane == nullptr || pane->GetSafeHwnd() == nullptr) return;
  RECT paneClient{};
  ::GetClientRect(pane->GetSafeHwnd(), &paneClient);
  const RECT frame = MainFrameRect();
  // A frame 1920 wide with a 300 wide panel gives 1634; starting 7 left of the frame, the pane
  // ends at 1627, 7 past the 1620 that the panel leaves.
  const int width = frame.right - frame.left - (paneClient.right - paneClient.left) + 14;
  const int height = frame.bottom - frame.top - 35;
  // Without show, a hidden pane stays hidden when the frame moves.
  if (::IsWindowVisible(m_hWnd) || show) {
    ::SetWindowPos(m_hWnd, nullptr, frame.left - 7, frame.top + 41, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The pane is not dragged by any part of it.
    m_PaintManager.SetCaptionRect({});
  }
  if (::IsWindowVisible(GetHostWindow())) {
    PlaceHost(width, height);
  }
}

void CNormalEditStateWindow::FitBrowser(bool apply, const RECT& client) {
  if (apply) PlaceHost(client.right - client.left, client.bottom - client.top);
}

LRESULT CNormalEditStateWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        HideWindow();
        return 1;
      }
      break;
    case WM_SYSKEYDOWN:
      // Answered before the default handling, which would turn Alt+F4 into a close command.
      if (wParam == VK_F4) return 0;
      break;
    case WM_SIZE:
      FitBrowser(true, RECT{0, 0, LOWORD(lParam), HIWORD(lParam)});
      break;
    default:
      break;
  }
  return CBaseWindowWithCef::HandleMessage(message, wParam, lParam);
}
