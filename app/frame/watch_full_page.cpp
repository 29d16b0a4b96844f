#include "app/frame/watch_full_page.h"

#include <string>

#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr int kDetachedBarTitle = 136032;
constexpr int kViewOverlap = 6;  // the view's own top border stays above the client area

}  // namespace

void CFullPageWatcher::Start(HWND frame, SWatchTiming timing) {
  m_viewShown = false;
  m_hostDetached = false;
  m_thread.Start(timing, [this, frame] {
    Pass(frame);
    return true;
  });
}

void CFullPageWatcher::Pass(HWND frame) {
  if (!::IsWindow(frame)) return;
  const HWND view = ::FindWindowEx(frame, nullptr, L"FullpageUIHost", nullptr);
  if (view != nullptr) {
    KeepViewOnTop(frame, view);
    if (!m_viewShown) ::PostMessage(frame, kHostWatchMessage, kFullPageViewShown, 0);
    m_viewShown = true;
    return;
  }
  FollowDetachedCommandBar();
  if (m_viewShown) ::PostMessage(frame, kHostWatchMessage, kFullPageViewGone, 0);
  m_viewShown = false;
}

void CFullPageWatcher::KeepViewOnTop(HWND frame, HWND view) {
  RECT client{};
  ::GetClientRect(frame, &client);
  ::MoveWindow(view, 0, -kViewOverlap, client.right, client.bottom + kViewOverlap, TRUE);
  const HWND hostFrame = ::FindWindowEx(frame, nullptr, L"PPTFrameClass", nullptr);
  if (hostFrame == nullptr || ::GetWindow(view, GW_HWNDNEXT) == hostFrame) return;
  ::SetWindowPos(hostFrame, view, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::SetForegroundWindow(view);
  ::PostMessage(frame, WM_ERASEBKGND, 0, 0);
  ::PostMessage(frame, WM_NCPAINT, 0, 0);
}

void CFullPageWatcher::FollowDetachedCommandBar() {
  const HWND host = g_hPPTWnd.load();
  if (host == nullptr || !::IsWindow(host)) return;
  const std::wstring title = DuiLib::CLanguage::GetText(kDetachedBarTitle).GetData();
  const HWND dock = ::FindWindowEx(host, nullptr, L"MsoCommandBarDock", L"MsoDockTop");
  const HWND bar = dock && !title.empty() ? ::FindWindowEx(dock, nullptr, L"MsoCommandBar", title.c_str()) : nullptr;
  const LONG style = ::GetWindowLong(host, GWL_STYLE);
  if (bar != nullptr && !m_hostDetached) {
    ::SetWindowLong(host, GWL_STYLE, style & ~static_cast<LONG>(WS_CHILD));
    ::SetForegroundWindow(host);
    m_hostDetached = true;
  } else if (bar == nullptr && m_hostDetached) {
    ::SetWindowLong(host, GWL_STYLE, style | static_cast<LONG>(WS_CHILD));
    m_hostDetached = false;
  }
}
