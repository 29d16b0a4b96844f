#include "platform/dui/window_wnd.h"

#include "platform/win/message_queue.h"
#include "platform/win/window_centering.h"
#include "platform/win/window_placement.h"

namespace DuiLib {

namespace {

// Posted by Close so that the result travels with the close request.
constexpr UINT kCloseWithResult = 0x0400 + 0x3E1;

bool RegisterWindowClass(const wchar_t* name, UINT style) {
  WNDCLASSEX existing{};
  if (GetClassInfoEx(nullptr, name, &existing)) return true;
  WNDCLASSEX windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = name;
  return RegisterClassEx(&windowClass) != 0;
}

}  // namespace

CWindowWnd::~CWindowWnd() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
    if (m_bSubclassed) Unsubclass();
  }
}

HWND CWindowWnd::Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, const RECT& rc, HMENU menu) {
  return Create(parent, name, style, exStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, menu);
}

HWND CWindowWnd::Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                        HMENU menu) {
  if (!RegisterWindowClass(GetWindowClassName(), GetClassStyle())) return nullptr;
  // The class's own procedure is the default one: every window of the class is
  // subclassed right at creation, so the object sees WM_NCCREATE onwards.
  HWND window = CreateWindowEx(exStyle, GetWindowClassName(), name, style & ~WS_VISIBLE, x, y, cx, cy, parent, menu,
                               nullptr, nullptr);
  if (!window) return nullptr;
  Subclass(window);
  m_bSubclassed = false;
  ::SendMessage(window, WM_CREATE, 0, 0);
  if (style & WS_VISIBLE) ::ShowWindow(window, SW_SHOW);
  return m_hWnd;
}

HWND CWindowWnd::Subclass(HWND window) {
  m_oldProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
  SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWindowWnd::WindowProcedure));
  m_hWnd = window;
  m_bSubclassed = true;
  return window;
}

void CWindowWnd::Unsubclass() {
  if (!m_hWnd || !m_oldProcedure) return;
  SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProcedure));
  m_bSubclassed = false;
}

void CWindowWnd::ShowWindow(bool show, bool takeFocus) {
  if (!m_hWnd) return;
  ::ShowWindow(m_hWnd, show ? (takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowModal() {
  if (!m_hWnd) return 0;
  HWND owner = GetWindow(m_hWnd, GW_OWNER);
  if (!owner) owner = GetParent(m_hWnd);
  ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
  // A modal window is answered first: it takes the keyboard, even from a
  // window of another program such as a slide show covering the monitor.
  ::SetForegroundWindow(m_hWnd);
  if (owner) EnableWindow(owner, FALSE);
  HWND self = m_hWnd;
  // The window may delete this object in OnFinalMessage, so the result is
  // written into this frame while the object still exists.
  UINT result = 0;
  m_pModalResult = &result;
  MSG msg{};
  bool quit = false;
  while (IsWindow(self)) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (IsWindow(self)) m_pModalResult = nullptr;
  if (owner) {
    EnableWindow(owner, TRUE);
    SetFocus(owner);
  }
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  return result;
}

void CWindowWnd::Close(UINT result) {
  if (!m_hWnd || !IsWindow(m_hWnd)) return;
  PostMessage(kCloseWithResult, result, 0);
}

void CWindowWnd::CenterWindow() {
  if (m_hWnd) orva::win::CenterWindowOver(m_hWnd, GetWindow(m_hWnd, GW_OWNER));
}

void CWindowWnd::ResizeClient(int cx, int cy) {
  RECT rc{};
  GetClientRect(m_hWnd, &rc);
  if (cx != -1) rc.right = cx;
  if (cy != -1) rc.bottom = cy;
  SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right, rc.bottom, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCloseWithResult) {
    if (m_pModalResult) *m_pModalResult = static_cast<UINT>(wParam);
    return ::SendMessage(m_hWnd, WM_CLOSE, wParam, lParam);
  }
  if (m_oldProcedure && m_oldProcedure != &CWindowWnd::WindowProcedure) {
    return CallWindowProc(m_oldProcedure, m_hWnd, message, wParam, lParam);
  }
  return DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CWindowWnd*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (!self) return DefWindowProc(window, message, wParam, lParam);
  ++self->m_nDispatchDepth;
  LRESULT result = self->HandleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(window, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    self->m_pModalResult = nullptr;
    self->m_hFinalPending = window;
  }
  self->EndMessage();
  return result;
}

// The last message may free the object, so nothing of it is touched after OnFinalMessage.
void CWindowWnd::EndMessage() {
  if (--m_nDispatchDepth > 0 || !m_hFinalPending) return;
  HWND window = m_hFinalPending;
  m_hFinalPending = nullptr;
  OnFinalMessage(window);
}

}  // namespace DuiLib
