#include "app/controls/toast.h"

#include <memory>

#include "app/controls/main_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"

namespace {

// A push handed over from another thread; lParam owns an SItem.
constexpr UINT kPushFromOtherThread = WM_USER + 0x2A1;
constexpr UINT kPushAtFrontFlag = 1;

constexpr SToastFigures kMainToast{180, 45, true};
constexpr SToastFigures kScreenToast{160, 40, false};

CToast* g_toast = nullptr;
CScreenToast* g_screenToast = nullptr;

}  // namespace

CToast::CToast() : CToastWindow(kMainToast) {}

CToast::~CToast() {
  if (g_toast == this) g_toast = nullptr;
}

CToast* CToast::GetInstance() {
  if (!g_toast) g_toast = new CToast;
  return g_toast;
}

CToast* CToast::Existing() { return g_toast; }

void CToast::CreateToastWindow() {
  if (m_hWnd) return;
  m_owner = ApplicationMainWindow();
  Create(m_owner, L"Toast", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 0, 0);
  ResumeWaitingText();
}

LRESULT CToast::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  if (message != kPushFromOtherThread) return CToastWindow::HandleCustomMessage(message, wParam, lParam, handled);
  std::unique_ptr<SItem> item(reinterpret_cast<SItem*>(lParam));
  PushToastMsg(item->text, wParam & kPushAtFrontFlag, item->durationMs);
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

void ShowToast(const wchar_t* text, bool atFront, DWORD durationMs) {
  CToast* toast = CToast::Existing();
  if (!toast || !text) return;
  HWND window = toast->GetHWND();
  if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    // Workers report through toasts too; the window is touched on its own thread only.
    if (!toast->IsEnabled()) return;
    auto item = std::make_unique<CToastWindow::SItem>(CToastWindow::SItem{text, durationMs});
    if (PostMessage(window, kPushFromOtherThread, atFront ? kPushAtFrontFlag : 0,
                    reinterpret_cast<LPARAM>(item.get()))) {
      item.release();
    }
    return;
  }
  toast->PushToastMsg(text, atFront, durationMs);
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
