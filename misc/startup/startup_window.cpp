#include "misc/startup/startup_window.h"

#include <cwchar>

#include "app/controls/gif_anim_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kModalLeft = 103;
constexpr int kModalTop = 100;
constexpr int kModalWidth = 440;
constexpr int kModalHeight = 250;

}  // namespace

CStartupWindow* CStartupWindow::GetInstance() {
  static CStartupWindow* instance = new CStartupWindow();
  return instance;
}

DuiLib::CControlUI* CStartupWindow::CreateControl(const wchar_t* name) {
  if (std::wcscmp(name, L"GifAnim") == 0) return new CGifAnimUI();
  return nullptr;
}

void CStartupWindow::ShowModal(HWND) { ShowStartupWindowModal(*this); }

// The close is posted, so the worker that ends the splash never touches the window itself.
void CStartupWindow::Close() { DuiLib::WindowImplBase::Close(1); }

void CStartupWindow::ShowOverMainFrame(HWND frame, bool show) { ShowWindowOverMainFrame(show, *this, frame); }

RECT OverMainFrameRect(const RECT& frame, bool maximised) {
  const LONG top = frame.top < 0 ? 0 : frame.top;
  const LONG left = frame.left + (maximised ? 6 : 3);
  const LONG width = frame.right - frame.left - 6;
  const LONG height = frame.bottom - top - 3;
  return RECT{left, top, left + width, top + height};
}

void ShowWindowOverMainFrame(bool show, DuiLib::WindowImplBase& window, HWND frame) {
  if (window.GetHWND() == nullptr) {
    if (!show) return;
    window.Create(frame, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (window.GetHWND() == nullptr) return;
  }
  window.ShowWindow(show, show);
  if (!show) return;
  RECT placed{};
  ::GetWindowRect(frame, &placed);
  const RECT over = OverMainFrameRect(placed, ::IsZoomed(frame) != FALSE);
  ::MoveWindow(window.GetHWND(), over.left, over.top, over.right - over.left, over.bottom - over.top, TRUE);
}

void ShowStartupWindowModal(DuiLib::WindowImplBase& window) {
  if (window.GetHWND() == nullptr) window.Create(nullptr, L"", WS_POPUP, WS_EX_TOOLWINDOW);
  if (window.GetHWND() == nullptr) return;
  ::MoveWindow(window.GetHWND(), kModalLeft, kModalTop, kModalWidth, kModalHeight, TRUE);
  window.CenterWindow();
  window.ShowModal();
}
