/*
 * Keeps one small pop-up window centred on a given point and lets other threads steer it. MoveTo
 * and Hide compare the caller's thread with the one that owns the window: on that thread they act
 * directly, elsewhere they post a private message that HandleCustomMessage carries out. Before
 * CreateHidden has made the window, both do nothing.
 */
#include "classroom/toolbar/laser_pointer_ui.h"

#include <mutex>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

// Moves and hides asked from other threads, carried out on the window's own.
constexpr UINT kLaserMove = WM_USER + 0x4C1;
constexpr UINT kLaserHide = WM_USER + 0x4C2;

}  // namespace

CLaserPointerUI* CLaserPointerUI::GetInstance() {
  static std::mutex lock;
  static CLaserPointerUI* instance = nullptr;
  // The lock keeps two threads that ask first at the same moment from each making an instance.
  std::lock_guard guard(lock);
  if (!instance) instance = new CLaserPointerUI;
  return instance;
}

void CLaserPointerUI::CreateHidden() {
  if (!m_hWnd) Create(nullptr, L"LaserPointerDlg", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
}

bool CLaserPointerUI::OnItsThread() const {
  return m_hWnd && GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId();
}

void CLaserPointerUI::MoveTo(int x, int y) {
  if (!m_hWnd) return;
  if (!OnItsThread()) {
    ::PostMessage(m_hWnd, kLaserMove, static_cast<WPARAM>(static_cast<uint32_t>(x)), static_cast<LPARAM>(y));
    return;
  }
  Place(x, y);
}

void CLaserPointerUI::Place(int x, int y) {
  // Half the size is taken off to centre the dot: aiming at (100, 100) puts the 20 x 20 window's
  // corner at (90, 90).
  m_nLeft = x - m_nWidth / 2;
  m_nTop = y - m_nHeight / 2;
  // SWP_NOACTIVATE leaves the focus with the window that has it while the dot is shown and raised.
  SetWindowPos(m_hWnd, HWND_TOPMOST, m_nLeft, m_nTop, m_nWidth, m_nHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CLaserPointerUI::Hide() {
  if (!m_hWnd) return;
  if (!OnItsThread()) {
    ::PostMessage(m_hWnd, kLaserHide, 0, 0);
    return;
  }
  ShowWindow(false, false);
}

LRESULT CLaserPointerUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  if (message == kLaserMove) {
    // The casts bring negative coordinates back, as on a monitor left of the primary one: -5
    // travels as 0xFFFFFFFB and returns as -5.
    Place(static_cast<int32_t>(static_cast<uint32_t>(wParam)), static_cast<int>(lParam));
    handled = TRUE;
  } else if (message == kLaserHide) {
    ShowWindow(false, false);
    handled = TRUE;
  }
  return 0;
}
