#include "app/skin/panel_inner_dlg.h"

#include "platform/dui/window_wnd.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_update.h"

namespace {

bool IsDialogKey(const MSG& msg) {
  if (msg.message == WM_KEYDOWN) {
    return msg.wParam == VK_TAB || msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE;
  }
  return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4;
}

}  // namespace

BOOL CPanelInnerDlg::Create(CWnd* pane) {
  if (!CDialog::Create(IDD_PANEL_INNER, pane)) {
    return FALSE;
  }
  if (!IsHosting()) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CPanelInnerDlg::OnInitDialog() {
  DuiLib::CWindowWnd* inner = GetInnerWindow();
  // A window already on another dialog stays there: taking it over would
  // leave that dialog answering for a window it no longer has.
  if (!inner || (inner->GetHWND() && ::IsWindow(inner->GetHWND()))) {
    return FALSE;
  }
  inner->Subclass(m_hWnd);
  inner->SendMessage(WM_CREATE, 0, 0);
  return TRUE;
}

BOOL CPanelInnerDlg::PreTranslateMessage(MSG* msg) {
  if (!IsDialogKey(*msg)) {
    return CDialog::PreTranslateMessage(msg);
  }
  if (IsHosting()) {
    GetInnerWindow()->SendMessage(msg->message, msg->wParam, msg->lParam);
  }
  return TRUE;
}

bool CPanelInnerDlg::IsShown() const {
  return m_hWnd && (::GetWindowLong(m_hWnd, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE));
}

void CPanelInnerDlg::RefreshInner() {
  if (IsHosting() && IsWindowVisible()) {
    ::InvalidateRect(GetInnerWindow()->GetHWND(), nullptr, TRUE);
  }
}

bool CPanelInnerDlg::IsHosting() {
  DuiLib::CWindowWnd* inner = GetInnerWindow();
  return m_hWnd && inner && inner->GetHWND() == m_hWnd;
}
