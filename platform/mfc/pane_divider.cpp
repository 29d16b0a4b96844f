#include "platform/mfc/pane_divider.h"

#include <algorithm>

#include "platform/gfx/window_dc.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"

namespace {

constexpr COLORREF kBarColour = 0x00E4E4E4;  // the light grey of the frame's empty areas

}  // namespace

BOOL CPaneDivider::Create(CFrameWnd* frame, CDockablePane* pane) {
  if (!frame || !pane || !pane->m_hWnd) {
    return FALSE;
  }
  m_frame = frame;
  m_pane = pane->m_hWnd;
  return CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{}, frame, 0);
}

LRESULT CPaneDivider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      StartDrag(lParam);
      return 0;
    case WM_MOUSEMOVE:
      Drag(lParam);
      return 0;
    case WM_LBUTTONUP:
      if (m_dragging) {
        ::ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      m_dragging = false;
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CPaneDivider::Paint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client;
  GetClientRect(&client);
  HBRUSH brush = ::CreateSolidBrush(kBarColour);
  ::FillRect(dc, &client, brush);
  ::DeleteObject(brush);
  ::EndPaint(m_hWnd, &paint);
}

POINT CPaneDivider::ToScreen(LPARAM clientPoint) const {
  POINT point = orva::win::UnpackScreenPoint(clientPoint);
  ::ClientToScreen(m_hWnd, &point);
  return point;
}

void CPaneDivider::StartDrag(LPARAM clientPoint) {
  // The pointer layer routes by position, so a disabled bar refuses here.
  if (!::IsWindowEnabled(m_hWnd) || !::IsWindow(m_pane)) {
    return;
  }
  RECT pane{};
  ::GetWindowRect(m_pane, &pane);
  m_startSize = SIZE{pane.right - pane.left, pane.bottom - pane.top};
  m_dragStart = ToScreen(clientPoint);
  ::SetCapture(m_hWnd);
  m_dragging = true;
}

void CPaneDivider::Drag(LPARAM clientPoint) {
  auto* pane = dynamic_cast<CDockablePane*>(FromHandlePermanent(m_pane));
  if (!m_dragging || !pane) {
    return;
  }
  POINT now = ToScreen(clientPoint);
  LONG dx = now.x - m_dragStart.x;
  LONG dy = now.y - m_dragStart.y;
  SIZE size = m_startSize;
  switch (pane->GetCurrentAlignment()) {
    case CBRS_ALIGN_RIGHT:
      size.cx -= dx;
      break;
    case CBRS_ALIGN_LEFT:
      size.cx += dx;
      break;
    case CBRS_ALIGN_TOP:
      size.cy += dy;
      break;
    default:
      size.cy -= dy;
      break;
  }
  pane->SetWindowPos(nullptr, 0, 0, std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_frame->RecalcLayout();
}
