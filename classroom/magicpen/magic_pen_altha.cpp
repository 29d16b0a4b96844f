#include "classroom/magicpen/magic_pen_altha.h"

#include "classroom/magicpen/magic_pen_view.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

CMagicPen_Altha* CMagicPen_Altha::s_instance = nullptr;

CMagicPen_Altha* CMagicPen_Altha::Create(HWND owner, const RECT& monitor) {
  DeleteInstance();
  auto* backdrop = new CMagicPen_Altha(monitor);
  if (backdrop->DuiLib::CWindowWnd::Create(owner, L"CMagicPen_Altha", WS_POPUP | WS_VISIBLE,
                                           WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0, 0, 0, 0) == nullptr) {
    delete backdrop;
    return nullptr;
  }
  SetWindowPos(backdrop->GetHWND(), HWND_TOPMOST, monitor.left, monitor.top, monitor.right - monitor.left,
               monitor.bottom - monitor.top, SWP_NOACTIVATE);
  s_instance = backdrop;
  return backdrop;
}

void CMagicPen_Altha::DeleteInstance() {
  CMagicPen_Altha* backdrop = s_instance;
  s_instance = nullptr;
  delete backdrop;
}

CMagicPen_Altha::~CMagicPen_Altha() {
  DeleteZoomView();
  if (GetHWND() != nullptr && IsWindow(GetHWND())) DestroyWindow(GetHWND());
}

void CMagicPen_Altha::DeleteZoomView() {
  delete m_zoomView;
  m_zoomView = nullptr;
}

void CMagicPen_Altha::ShowZoomView(int left, int top, int width, int height, HWND owner) {
  const SIZE screen{m_monitor.right - m_monitor.left, m_monitor.bottom - m_monitor.top};
  const SMagicPenSelection selection{left, top, width, height};
  const SMagicPenZoom zoom = MagicPenZoom(selection, screen);
  m_zoomSize = zoom.view;
  DeleteZoomView();
  m_zoomView = CMagicPen_View::Create(GetHWND());
  if (m_zoomView == nullptr) return;
  m_zoomView->SetZoomImage(selection, zoom, owner);
  SetWindowPos(m_zoomView->GetHWND(), HWND_TOPMOST, screen.cx / 2 - zoom.view.cx / 2 + m_monitor.left,
               screen.cy / 2 - zoom.view.cy / 2 + m_monitor.top, zoom.view.cx, zoom.view.cy,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CMagicPen_Altha::OnClose(UINT, WPARAM, LPARAM, BOOL& handled) {
  handled = TRUE;
  return 0;
}

LRESULT CMagicPen_Altha::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message != WM_LBUTTONDOWN || m_zoomView == nullptr || !IsWindow(m_zoomView->GetHWND())) return 0;
  SetWindowPos(m_zoomView->GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  handled = TRUE;
  return 0;
}
