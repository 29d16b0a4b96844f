#include "app/controls/drag_dialog.h"

#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

void CDragDialogUI::InitWindow() {
  if (DuiLib::CControlUI* image = m_PaintManager.FindControl(L"DragImage")) image->SetBkImage(m_image);
}

void CDragDialogUI::ShowDragWindow(HWND owner) {
  if (!m_hWnd) Create(owner, L"DragWindow", WS_VISIBLE, 0, 0, 0, 0, 0);
  ShowWindow(true, true);
}

void CDragDialogUI::SetDragImage(const wchar_t* image) {
  m_image = image ? image : L"";
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(L"DragImage")) control->SetBkImage(m_image);
}

LRESULT CDragDialogUI::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
  ::ShowWindow(m_hWnd, SW_HIDE);
  handled = TRUE;
  return 0;
}
