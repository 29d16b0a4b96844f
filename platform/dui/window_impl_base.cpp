#include "platform/dui/window_impl_base.h"

#include "platform/dui/window_probe.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"

namespace DuiLib {

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL& handled) {
  handled = TRUE;
  if (m_PaintManager.GetPaintWindow() == m_hWnd) return 0;  // already set up
  m_PaintManager.Init(m_hWnd);
  m_PaintManager.SetSkinFolder(GetSkinFolder());
  CDialogBuilder builder;
  CControlUI* root = builder.Create(GetSkinFile(), nullptr, this, &m_PaintManager);
  if (!root) return -1;
  m_PaintManager.AttachDialog(root);
  m_PaintManager.AddNotifier(this);
  SIZE size = m_PaintManager.GetInitSize();
  if (size.cx > 0 && size.cy > 0) {
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InitWindow();
  TNotifyUI init;
  init.sType = L"windowinit";
  init.pSender = root;
  m_PaintManager.SendNotify(init);
  return 0;
}

namespace {
constexpr WPARAM kReturnKey = 0x0D;
constexpr WPARAM kEscapeKey = 0x1B;
// Posted at the first show, so OnShown runs after the show is complete.
constexpr UINT kShownMessage = WM_APP + 0x3A2;
}  // namespace

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM key) { return key == kEscapeKey ? TRUE : FALSE; }

LRESULT WindowImplBase::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
  if (message == WM_KEYDOWN && (wParam == kReturnKey || wParam == kEscapeKey)) {
    handled = ResponseDefaultKeyEvent(wParam) != FALSE;
  }
  return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  bool filtered = false;
  LRESULT result = MessageHandler(message, wParam, lParam, filtered);
  if (filtered) return result;
  if (message == WM_SHOWWINDOW && wParam && !m_bShown) {
    m_bShown = true;
    ::PostMessage(m_hWnd, kShownMessage, 0, 0);
  } else if (message == kShownMessage) {
    OnShown();
    return 0;
  } else if (IsProbeRequest(message, lParam)) {
    return AnswerProbe(m_PaintManager, reinterpret_cast<HWND>(wParam)) ? 1 : 0;
  }
  BOOL handled = FALSE;
  switch (message) {
    case WM_CREATE:
      result = OnCreate(message, wParam, lParam, handled);
      break;
    case WM_CLOSE:
      result = OnClose(message, wParam, lParam, handled);
      if (!handled) {
        DestroyWindow(m_hWnd);
        handled = TRUE;
      }
      break;
    case WM_KILLFOCUS:
      result = OnKillFocus(message, wParam, lParam, handled);
      break;
    case WM_KEYDOWN:
      result = OnKeyDown(message, wParam, lParam, handled);
      break;
    default:
      break;
  }
  if (handled) return result;
  result = HandleCustomMessage(message, wParam, lParam, handled);
  if (handled) return result;
  if (m_PaintManager.MessageHandler(message, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(message, wParam, lParam);
}

}  // namespace DuiLib
