#include "platform/mfc/wnd.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/mfc/win_app.h"
#include "platform/win/timer.h"
#include "platform/win/window_centering.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"

namespace {

std::mutex g_boundLock;
std::map<HWND, CWnd*>& BoundWindows() {
  static std::map<HWND, CWnd*> bound;
  return bound;
}

// The object whose window is being created on this thread: it is bound when
// the first message for the new window arrives, before CreateWindowEx returns.
thread_local CWnd* t_creating = nullptr;

thread_local bool t_lastCreateReachedWindow = false;

// Wrappers FromHandle made for windows no object owns.
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temporaries;

}  // namespace

CWnd::~CWnd() {
  *m_alive = false;
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    ::DestroyWindow(m_hWnd);
  }
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    Unbind();  // a window of another thread, or one that refused to go: forget it
  }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  std::lock_guard lock(g_boundLock);
  auto found = BoundWindows().find(window);
  return found == BoundWindows().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
  if (!window) {
    return nullptr;
  }
  if (CWnd* bound = FromHandlePermanent(window)) {
    return bound;
  }
  std::erase_if(t_temporaries, [](const auto& entry) { return !::IsWindow(entry.first); });
  std::unique_ptr<CWnd>& temporary = t_temporaries[window];
  if (!temporary) {
    temporary = std::make_unique<CWnd>();
    temporary->m_hWnd = window;
  }
  return temporary.get();
}

void CWnd::Bind(HWND window) {
  std::lock_guard lock(g_boundLock);
  m_hWnd = window;
  BoundWindows()[window] = this;
}

void CWnd::Unbind() {
  std::lock_guard lock(g_boundLock);
  BoundWindows().erase(m_hWnd);
  m_hWnd = nullptr;
}

const wchar_t* CWnd::DefaultClassName() const { return L"AfxWnd"; }

BOOL CWnd::PreCreateWindow(CREATESTRUCT& create) {
  if (create.lpszClass) {
    return TRUE;
  }
  const wchar_t* name = DefaultClassName();
  WNDCLASSEX existing;
  if (!GetClassInfoEx(nullptr, name, &existing)) {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &CWnd::ObjectProcedure;
    windowClass.lpszClassName = name;
    if (!RegisterClassEx(&windowClass)) {
      return FALSE;
    }
  }
  create.lpszClass = name;
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hwndParent = parent ? parent->m_hWnd : nullptr;
  create.hMenu = reinterpret_cast<HMENU>(static_cast<uintptr_t>(id));
  create.x = rect.left;
  create.y = rect.top;
  create.cx = rect.right - rect.left;
  create.cy = rect.bottom - rect.top;
  create.style = static_cast<LONG>(style);
  create.dwExStyle = exStyle;
  create.lpszName = windowName;
  create.lpszClass = className;
  if (m_hWnd || !PreCreateWindow(create)) {
    return FALSE;
  }
  CWnd* outer = t_creating;
  t_creating = this;
  HWND window = ::CreateWindowEx(create.dwExStyle, create.lpszClass, create.lpszName,
                                 static_cast<DWORD>(create.style), create.x, create.y, create.cx, create.cy,
                                 create.hwndParent, create.hMenu, create.hInstance, param);
  t_lastCreateReachedWindow = t_creating != this;
  t_creating = outer;
  return window != nullptr;
}

BOOL CWnd::Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

bool CWnd::LastCreateReachedWindow() { return t_lastCreateReachedWindow; }

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::SubclassWindow(HWND window) {
  if (m_hWnd || !::IsWindow(window) || FromHandlePermanent(window)) {
    return FALSE;
  }
  Bind(window);
  m_superProcedure = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::ObjectProcedure)));
  return TRUE;
}

HWND CWnd::UnsubclassWindow() {
  HWND window = m_hWnd;
  if (!window || !m_superProcedure) {
    return nullptr;
  }
  ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProcedure));
  m_superProcedure = nullptr;
  Unbind();
  return window;
}

LRESULT CWnd::ObjectProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = FromHandlePermanent(window);
  if (!object && t_creating) {
    object = t_creating;
    t_creating = nullptr;
    object->Bind(window);
  }
  if (!object) {
    return ::DefWindowProc(window, message, wParam, lParam);
  }
  return object->Dispatch(message, wParam, lParam);
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<bool> alive = m_alive;
  SCurrentMessage outer = m_current;
  m_current = {message, wParam, lParam};
  LRESULT result = WindowProc(message, wParam, lParam);
  if (!*alive) {
    return result;
  }
  m_current = outer;
  if (message == WM_NCDESTROY) {
    Unbind();
    m_superProcedure = nullptr;
    AfxWindowDestroyed(this);
    PostNcDestroy();  // may delete this
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
  }
  if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0)) {
    return entry->invoke(this, wParam, lParam);
  }
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_superProcedure) {
    return ::CallWindowProc(m_superProcedure, m_hWnd, message, wParam, lParam);
  }
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam)); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND last, MSG* msg) {
  for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
    CWnd* object = FromHandlePermanent(window);
    if (object && object->PreTranslateMessage(msg)) {
      return TRUE;
    }
    if (window == last || !IsChildStyle(static_cast<DWORD>(::GetWindowLong(window, GWL_STYLE)))) {
      break;  // a top-level window ends the walk; its owner is not its parent
    }
  }
  return FALSE;
}

int CWnd::OnCreate(CREATESTRUCT*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const {
  HWND window = m_hWnd;
  while (window && IsChildStyle(static_cast<DWORD>(::GetWindowLong(window, GWL_STYLE)))) {
    window = ::GetParent(window);
  }
  return FromHandle(window);
}

int CWnd::GetDlgCtrlID() const { return static_cast<int>(::GetWindowLongPtr(m_hWnd, GWLP_ID)); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  return ::SetTimer(m_hWnd, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }

void CWnd::ScreenToClient(RECT* rect) const {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ::ScreenToClient(m_hWnd, &topLeft);
  ::ScreenToClient(m_hWnd, &bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  HWND reference = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  // An owner the user cannot see is no place to put a window in front of.
  if (reference && (!::IsWindowVisible(reference) || ::IsIconic(reference))) {
    reference = nullptr;
  }
  orva::win::CenterWindowOver(m_hWnd, reference);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }

void CWnd::SetWindowText(const wchar_t* text) { ::SetWindowText(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const {
  int length = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, text.GetBuffer(length + 1), length + 1);
  text.ReleaseBuffer();
}
