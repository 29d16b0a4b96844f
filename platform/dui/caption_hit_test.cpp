// Where a point of a window falls by its paint manager's size box and
// caption: a sizing edge while the window is not maximised, the drag area
// unless a control that takes clicks lies there, else the client.
#include "platform/dui/button_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace DuiLib {

namespace {

bool IsEmpty(const RECT& rect) { return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0; }

LRESULT SizingEdge(const RECT& box, const RECT& client, POINT pt) {
  const bool top = pt.y < client.top + box.top;
  const bool bottom = pt.y >= client.bottom - box.bottom;
  const bool left = pt.x < client.left + box.left;
  const bool right = pt.x >= client.right - box.right;
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return HTCLIENT;
}

bool TakesClicks(const CControlUI* control) {
  return dynamic_cast<const CButtonUI*>(control) != nullptr || dynamic_cast<const CEditUI*>(control) != nullptr;
}

}  // namespace

bool CPaintManagerUI::HitTest(LPARAM screenPoint, LRESULT& result) const {
  if (IsEmpty(m_rcSizeBox) && IsEmpty(m_rcCaption)) return false;
  POINT pt{static_cast<short>(screenPoint & 0xFFFF), static_cast<short>((screenPoint >> 16) & 0xFFFF)};
  ScreenToClient(m_hWnd, &pt);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  if (!IsZoomed(m_hWnd)) {
    result = SizingEdge(m_rcSizeBox, client, pt);
    if (result != HTCLIENT) return true;
  }
  const RECT& caption = m_rcCaption;
  const bool inCaption = pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
                         pt.y >= client.top + caption.top && pt.y < client.top + caption.bottom;
  result = inCaption && !TakesClicks(FindControl(pt)) ? HTCAPTION : HTCLIENT;
  return true;
}

}  // namespace DuiLib
