#include "classroom/toolbar/taskbar_windows.h"

#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr const wchar_t* kTaskbarClasses[] = {L"Shell_TrayWnd", L"Button"};
constexpr UINT kQuietly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;

}  // namespace

void CTaskbarWindows::Hide() {
  for (const wchar_t* className : kTaskbarClasses) {
    const HWND window = FindWindow(className, nullptr);
    if (window == nullptr || !IsWindowVisible(window)) continue;
    SetWindowPos(window, nullptr, 0, 0, 0, 0, kQuietly | SWP_HIDEWINDOW);
    m_hidden.push_back(window);
  }
}

void CTaskbarWindows::Restore() {
  for (const HWND window : m_hidden) {
    if (IsWindow(window)) SetWindowPos(window, nullptr, 0, 0, 0, 0, kQuietly | SWP_SHOWWINDOW);
  }
  m_hidden.clear();
}
