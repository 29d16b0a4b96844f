/*
 * Runs dialogs, either modal with a message loop of their own or modeless. Both create the window
 * and then send WM_INITDIALOG. Keys and WM_CLOSE are turned into OK or cancel, and EndDialog
 * records the result and sets the flag that the modal loop watches.
 */
#include "platform/mfc/dialog.h"

#include "platform/mfc/win_app.h"
#include "platform/win/dialog_navigation.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"

INT_PTR CDialog::DoModal() {
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  HWND ownerWindow = owner ? owner->m_hWnd : nullptr;
  // Remembered so that an owner which was already disabled, say by another dialog, is not enabled
  // at the end.
  bool ownerWasEnabled = ownerWindow && ::IsWindowEnabled(ownerWindow);
  m_bModal = true;
  m_bEnded = false;
  // This stays the result if the window is destroyed without EndDialog.
  m_nModalResult = -1;
  if (!CreateEx(0, nullptr, L"", WS_POPUP, RECT{}, owner, 0)) {
    m_bModal = false;
    return -1;
  }
  if (ownerWasEnabled) {
    ::EnableWindow(ownerWindow, FALSE);
  }
  SendMessage(WM_INITDIALOG, 0, 0);
  // OnInitDialog may already have ended the dialog, which then is never shown.
  if (!m_bEnded && m_hWnd) {
    ShowWindow(SW_SHOW);
  }
  while (!m_bEnded && m_hWnd) {
    int quitCode = 0;
    if (!AfxPumpMessage(&quitCode)) {
      // The quit message was taken by this loop, so it is posted again for the loop outside.
      PostQuitMessage(quitCode);
      m_nModalResult = -1;
      break;
    }
  }
  if (ownerWasEnabled) {
    ::EnableWindow(ownerWindow, TRUE);
  }
  if (m_hWnd) {
    ::DestroyWindow(m_hWnd);
  }
  m_bModal = false;
  return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  DWORD style = parent ? WS_CHILD : WS_POPUP;
  if (!CreateEx(0, nullptr, L"", style, RECT{}, parent, 0)) {
    return FALSE;
  }
  SendMessage(WM_INITDIALOG, 0, 0);
  return TRUE;
}

// A modal dialog is not destroyed here: DoModal notices the flag after the current message and
// cleans up. A modeless one is only hidden and keeps its window.
void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_bEnded = true;
  if (!m_bModal && m_hWnd) {
    ShowWindow(SW_HIDE);
  }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))) {
    return FALSE;
  }
  switch (msg->wParam) {
    case VK_TAB:
      if (HWND next = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), ::GetKeyState(VK_SHIFT) < 0)) {
        ::SetFocus(next);
      }
      // Tab is consumed even when there is no next control.
      return TRUE;
    case VK_RETURN:
      SendMessage(WM_COMMAND, IDOK, 0);
      return TRUE;
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_CLOSE:
      if (!FindMessageEntry(WM_CLOSE, 0)) {
        OnCancel();  // closing a dialog is cancelling it, unless its table says otherwise
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, so OnOK and OnCancel run only for commands it left unhandled.
  if (CWnd::OnCommand(wParam, lParam)) {
    return TRUE;
  }
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}
