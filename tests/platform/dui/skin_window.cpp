/*
 * Opens the test skin window and serves the message queue by hand, so posted input is handled
 * within the test's own calls.
 */
#include "tests/platform/dui/skin_window.h"

#include <chrono>
#include <thread>

#include "platform/win/message_queue.h"

namespace orva::test {

HWND CSkinWindow::Open(int x, int y, HWND owner) {
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_DUI_TEST_DATA);
  return Create(owner, L"SkinTest", DuiLib::UI_WNDSTYLE_DIALOG, 0, x, y, 100, 100);
}

void PumpPending() {
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, int deadlineMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  // The condition is tested before the deadline, so one that already holds succeeds without
  // pumping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    PumpPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

LPARAM PointAt(const RECT& rc) {
  // The centre: {0, 0, 40, 20} gives x 20, y 10.
  return MAKELPARAM(static_cast<WORD>((rc.left + rc.right) / 2), static_cast<WORD>((rc.top + rc.bottom) / 2));
}

void ClickAt(HWND window, const RECT& rc) {
  // Posted in a real click's order, then pumped so the handlers have run on return.
  PostMessage(window, WM_MOUSEMOVE, 0, PointAt(rc));
  PostMessage(window, WM_LBUTTONDOWN, 1, PointAt(rc));
  PostMessage(window, WM_LBUTTONUP, 0, PointAt(rc));
  PumpPending();
}

}  // namespace orva::test
