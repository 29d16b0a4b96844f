#include "app/frame/watch_host_dock.h"

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

constexpr int kMostMisses = 200;

void WantAddSlideWindow(HWND frame) { ::PostMessage(frame, kHostWatchMessage, kAddSlideWindowWanted, 0); }

}  // namespace

void CHostDockWatcher::Start(HWND frame, SWatchTiming timing) {
  m_state = kNotSeen;
  m_misses = 0;
  if (m_thread.IsRunning()) return;
  m_lastWidth = 0;
  m_thread.Start(timing, [this, frame] {
    Pass(frame);
    return m_state.load() != kFinished;
  });
}

void CHostDockWatcher::Pass(HWND frame) {
  const HWND host = g_hPPTWnd.load();
  const HWND dock = host ? ::FindWindowEx(host, nullptr, L"MsoCommandBarDock", L"MsoDockLeft") : nullptr;
  if (dock == nullptr) return;
  const bool visible = ::IsWindowVisible(dock);
  if (m_state.load() > kNotSeen && !visible) {
    WantAddSlideWindow(frame);
    m_state = kFinished;
  } else if (visible) {
    m_state = kSeen;
    RECT client{};
    ::GetClientRect(dock, &client);
    if (client.right - client.left != m_lastWidth) {
      WantAddSlideWindow(frame);
      m_lastWidth = client.right - client.left;
    }
  } else if (m_misses.fetch_add(1) + 1 > kMostMisses) {
    m_state = kFinished;
  }
}
