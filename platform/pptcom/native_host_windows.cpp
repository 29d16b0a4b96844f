#include "platform/pptcom/native_host_windows.h"

#include "platform/pptcom/host_thread.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace PowerPoint::detail {
namespace {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 800;

LRESULT HostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* handler = reinterpret_cast<HostWindowHandler*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (handler && (*handler)(message, wParam, lParam)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

HWND CNativeHostWindows::CreateHostWindow(const std::wstring& className, const std::wstring& title, HWND parent,
                                          HostWindowHandler handler) {
  const bool slideShow = className == kSlideShowClass;
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE : slideShow ? WS_POPUP | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
  return Create(className, title, parent, style, std::move(handler));
}

HWND CNativeHostWindows::CreateOwnedWindow(const std::wstring& className, const std::wstring& title, HWND owner,
                                           HostWindowHandler handler) {
  return Create(className, title, owner, (owner ? WS_POPUP : WS_OVERLAPPED) | WS_CAPTION | WS_VISIBLE,
                std::move(handler));
}

HWND CNativeHostWindows::Create(const std::wstring& className, const std::wstring& title, HWND parent, DWORD style,
                                HostWindowHandler handler) {
  HWND created = nullptr;
  m_thread.RunAndWait([&] {
    if (m_registered.insert(className).second) {
      WNDCLASSEX windowClass;
      windowClass.lpfnWndProc = HostWindowProcedure;
      windowClass.lpszClassName = className.c_str();
      RegisterClassEx(&windowClass);
    }
    created = CreateWindowEx(0, className.c_str(), title.c_str(), style, 0, 0, kFrameWidth, kFrameHeight, parent,
                             nullptr, nullptr, nullptr);
    if (created && handler) {
      auto& stored = (*m_handlers)[created] = std::make_unique<HostWindowHandler>(std::move(handler));
      SetWindowLongPtr(created, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(stored.get()));
    }
  });
  return created;
}

void CNativeHostWindows::ShowHostWindow(HWND window, bool visible) {
  m_thread.RunAndWait([&] { ShowWindow(window, visible ? SW_SHOW : SW_HIDE); });
}

void CNativeHostWindows::RetitleHostWindow(HWND window, const std::wstring& title) {
  m_thread.Post([window, title] { SetWindowText(window, title.c_str()); });
}

// Posted, never awaited: telling the window that loses the focus may need a thread that waits for the caller.
void CNativeHostWindows::FocusHostWindow(HWND window) {
  m_thread.Post([window] { SetFocus(window); });
}

void CNativeHostWindows::DestroyHostWindow(HWND window) {
  m_thread.Post([handlers = m_handlers, window] {
    DestroyWindow(window);
    handlers->erase(window);
  });
}

}  // namespace PowerPoint::detail
