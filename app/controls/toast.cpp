#include "app/controls/toast.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "app/controls/main_window.h"
#include "core/events/posted_payload.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"

namespace {

// A push handed over from another thread; lParam owns an SItem.
constexpr UINT kPushFromOtherThread = WM_USER + 0x2A1;
constexpr UINT kPushAtFrontFlag = 1;

constexpr SToastFigures kMainToast{180, 45, true};
constexpr SToastFigures kScreenToast{160, 40, false};

// Other threads' pushes read the instance and its window under this lock;
// the instance leaves both under it as it goes.
std::mutex g_toastLock;
std::atomic<CToast*> g_toast = nullptr;
HWND g_toastWindow = nullptr;
CScreenToast* g_screenToast = nullptr;

}  // namespace

CToast::CToast() : CToastWindow(kMainToast) {}

CToast::~CToast() {
  std::lock_guard guard(g_toastLock);
  if (g_toast == this) {
    g_toast = nullptr;
    g_toastWindow = nullptr;
  }
}

CToast* CToast::GetInstance() {
  if (!g_toast) {
    std::lock_guard guard(g_toastLock);
    if (!g_toast) g_toast = new CToast;
  }
  return g_toast;
}

CToast* CToast::Existing() { return g_toast; }

void CToast::CreateToastWindow() {
  if (m_hWnd) return;
  m_owner = ApplicationMainWindow();
  Create(m_owner, L"Toast", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 0, 0);
  {
    std::lock_guard guard(g_toastLock);
    g_toastWindow = m_hWnd;
  }
  ResumeWaitingText();
}

HWND CToast::Owner() {
  if (!IsWindow(m_owner)) m_owner = ApplicationMainWindow();
  return m_owner;
}

LRESULT CToast::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  if (message != kPushFromOtherThread) return CToastWindow::HandleCustomMessage(message, wParam, lParam, handled);
  if (std::unique_ptr<SItem> item = TakePostedPayload<SItem>(m_hWnd, lParam)) {
    PushToastMsg(item->text, wParam & kPushAtFrontFlag, item->durationMs);
  }
  handled = TRUE;
  return 0;
}

void CToast::OnFinalMessage(HWND) { delete this; }

CScreenToast::CScreenToast(HWND target) : CToastWindow(kScreenToast) {
  m_owner = target;
  Create(target, L"Toast", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
}

CScreenToast::~CScreenToast() {
  if (g_screenToast == this) g_screenToast = nullptr;
}

CScreenToast* CScreenToast::GetInstance(HWND target) {
  if (g_screenToast && IsWindow(g_screenToast->m_owner)) return g_screenToast;
  if (g_screenToast) {
    CScreenToast* gone = g_screenToast;
    g_screenToast = nullptr;
    if (gone->GetHWND() && IsWindow(gone->GetHWND())) {
      DestroyWindow(gone->GetHWND());  // its final message deletes it
    } else {
      delete gone;
    }
  }
  g_screenToast = new CScreenToast(target);
  return g_screenToast;
}

void CScreenToast::OnFinalMessage(HWND) { delete this; }

namespace {

// Workers report through toasts too; the window is touched on its own thread
// only. False when the caller is on that thread (or there is no window yet).
bool HandedToToastThread(const wchar_t* text, bool atFront, DWORD durationMs) {
  std::lock_guard guard(g_toastLock);
  CToast* toast = g_toast;
  if (!toast || !g_toastWindow || GetWindowThreadProcessId(g_toastWindow, nullptr) == GetCurrentThreadId()) {
    return false;
  }
  if (!toast->IsEnabled()) return true;
  // Held until the toast's thread takes it, so one still queued when the toast goes is freed.
  PostOwnedPayload(g_toastWindow, kPushFromOtherThread, atFront ? kPushAtFrontFlag : 0,
                   std::make_unique<CToastWindow::SItem>(CToastWindow::SItem{text, durationMs}));
  return true;
}

}  // namespace

void ShowToast(const wchar_t* text, bool atFront, DWORD durationMs) {
  if (!text || HandedToToastThread(text, atFront, durationMs)) return;
  if (CToast* toast = CToast::Existing()) toast->PushToastMsg(text, atFront, durationMs);
}

void ShowScreenToast(const wchar_t* text, bool atFront, DWORD durationMs, HWND target) {
  if (!text) return;
  CScreenToast::GetInstance(target)->PushToastMsg(text, atFront, durationMs);
}

void EnableToast(bool enabled) {
  CToast* toast = CToast::Existing();
  if (!toast) return;
  toast->SetEnabled(enabled);
  if (!enabled) toast->HideToast();
}
