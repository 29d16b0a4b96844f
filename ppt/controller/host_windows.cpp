#include "ppt/controller/host_windows.h"

#include <atomic>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

// The window layer reports no display resolution: the frame is laid out at 96 dpi.
constexpr float kFrameDpi = 96.0f;
constexpr int kThumbnailNudge = 3;
constexpr LPARAM kEscapeDownParam = 0x00010001;
constexpr LPARAM kEscapeUpParam = static_cast<LPARAM>(0xC0010001u);

std::atomic<HWND> g_showKeysHolder{nullptr};

}  // namespace

void ResizeEmbeddedOfficeWindow(int width, int sizeType, int height, int hostMode, HWND mainWindow) {
  const HWND embedded = g_hPPTWnd.load();
  if (!embedded) return;
  const int edge = hostMode == 0 ? 0 : 5;
  int left = hostMode == 0 ? 3 : 5;
  const HWND hostWindow = g_hPPTHostWnd.load();
  const bool maximised = sizeType == kSizeMaximized || (hostWindow && IsZoomed(hostWindow));
  if (maximised && GetOfficeVersionType() < 3) {
    if (mainWindow && IsWindow(mainWindow)) left = static_cast<int>((kFrameDpi / 96 * edge * 100 + 0.5f) / 100);
  } else {
    left = 0;
  }
  const int offset = GetOfficeTitleOffset(hostMode);
  MoveWindow(embedded, left, -offset, width - edge, height + offset, TRUE);
}

void NudgeThumbnailsPane() {
  HWND pane = g_hPPTWnd.load();
  if (pane) pane = FindWindowEx(pane, nullptr, L"MDIClient", nullptr);
  if (pane) pane = FindWindowEx(pane, nullptr, L"mdiClass", nullptr);
  if (pane) pane = FindWindowEx(pane, nullptr, L"paneClassDC", L"Thumbnails");
  RECT rect;
  if (!pane || !GetWindowRect(pane, &rect)) return;
  const int width = rect.right - rect.left;
  const int nudged = width % 2 == 0 ? width - kThumbnailNudge : width + kThumbnailNudge;
  SetWindowPos(pane, nullptr, 0, 0, nudged, rect.bottom - rect.top, SWP_NOMOVE | SWP_SHOWWINDOW);
}

void CloseBackstageView(HWND mainWindow) {
  if (GetOfficeVersionType() <= 1 || !mainWindow) return;
  const HWND backstage = FindWindowEx(mainWindow, nullptr, L"FullpageUIHost", nullptr);
  if (!backstage) return;
  PostMessage(backstage, WM_CLOSE, 0, 0);
  const HWND content = FindWindowEx(backstage, nullptr, L"NetUIHWND", nullptr);
  if (!content) return;
  PostMessage(content, WM_KEYDOWN, VK_ESCAPE, kEscapeDownParam);
  PostMessage(content, WM_CHAR, VK_ESCAPE, kEscapeDownParam);
  PostMessage(content, WM_KEYUP, VK_ESCAPE, kEscapeUpParam);
}

void SwitchEmbeddedPPTWindow(HWND window) {
  ShowWindow(window, SW_SHOW);
  const HWND previous = g_hPPTWnd.exchange(window);
  if (previous && previous != window) ShowWindow(previous, SW_HIDE);
}

bool IsSlideShowWindowValid() {
  const HWND show = g_hSlideShowWnd.load();
  return show && IsWindow(show);
}

bool IsSlideShowWindowUncovered() {
  const HWND show = g_hSlideShowWnd.load();
  if (!show) return false;
  const HWND popup = GetLastActivePopup(show);
  return !popup || popup == show;
}

void ActivateSlideShowWindow(bool focus) {
  const HWND show = g_hSlideShowWnd.load();
  if (!show) return;
  SetForegroundWindow(show);
  if (focus) SetFocus(show);
}

void SetShowKeysHolder(HWND holder) { g_showKeysHolder.store(holder); }

void ForgetShowKeysHolder(HWND holder) {
  HWND expected = holder;
  g_showKeysHolder.compare_exchange_strong(expected, nullptr);
}

HWND ShownShowKeysHolder() {
  const HWND holder = g_showKeysHolder.load();
  return holder && IsWindow(holder) && IsWindowVisible(holder) ? holder : nullptr;
}

bool GiveTheShowsKeysBack() {
  const HWND holder = ShownShowKeysHolder();
  return holder && PostMessage(holder, kTakeTheShowsKeysMessage, 0, 0);
}

void BringSlideShowWindowToTop() {
  const HWND show = g_hSlideShowWnd.load();
  if (!show) return;
  const DWORD self = GetCurrentThreadId();
  const DWORD showThread = GetWindowThreadProcessId(show, nullptr);
  const bool attached = AttachThreadInput(self, showThread, TRUE) != FALSE;
  SetWindowPos(show, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(show, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(show);
  if (attached) AttachThreadInput(self, showThread, FALSE);
  SetFocus(show);
}
