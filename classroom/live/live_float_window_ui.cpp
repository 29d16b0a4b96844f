#include "classroom/live/live_float_window_ui.h"

#include <mutex>

#include "app/controls/main_window.h"
#include "classroom/live/live_dlg_ui.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/win/debug_output.h"
#include "platform/win/window_placement.h"

CLiveFloatWindowUI* CLiveFloatWindowUI::GetInstance() {
  static std::mutex lock;
  static CLiveFloatWindowUI* instance = nullptr;
  if (!instance) {
    std::lock_guard guard(lock);
    if (!instance) instance = new CLiveFloatWindowUI;
  }
  return instance;
}

CLiveFloatWindowUI::CLiveFloatWindowUI() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kLiveWindow, MakeEventDelegate(this, &CLiveFloatWindowUI::OnLiveHidden));
  bus->Subscribe(event_id::kCourseSyncFinished, MakeEventDelegate(this, &CLiveFloatWindowUI::OnLiveShown));
}

CLiveFloatWindowUI::~CLiveFloatWindowUI() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kLiveWindow, MakeEventDelegate(this, &CLiveFloatWindowUI::OnLiveHidden));
  bus->Unsubscribe(event_id::kCourseSyncFinished, MakeEventDelegate(this, &CLiveFloatWindowUI::OnLiveShown));
}

void CLiveFloatWindowUI::Show(HWND owner) {
  if (m_hWnd && IsWindow(m_hWnd)) return;
  if (!Create(owner, L"LiveFloatWindow", WS_POPUP, WS_EX_NOACTIVATE, RECT{})) return;
  Place(m_sidePaneWidth);
}

void CLiveFloatWindowUI::Place(int sidePaneWidth) {
  m_sidePaneWidth = sidePaneWidth;
  const HWND main = ApplicationMainWindow();
  if (!m_hWnd || !IsWindow(m_hWnd) || !main || !IsWindow(main)) return;
  RECT own{};
  RECT frame{};
  GetWindowRect(m_hWnd, &own);
  GetWindowRect(main, &frame);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  if (IsIconic(main) || m_bHidden) ShowWindow(false, false);
  if (IsIconic(main)) return;
  SetWindowPos(m_hWnd, nullptr, frame.right - width - sidePaneWidth - kRightMargin, frame.bottom - height - kBottomMargin,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLiveFloatWindowUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender || msg.pSender->GetName() != L"btn_live") return;
  OutputDebugStringW((msg.sType.Str() + L"\t\tbtn_live\r\n").c_str());
  CLiveDlgUI::Open(ApplicationMainWindow());
}

bool CLiveFloatWindowUI::OnLiveHidden(SEventRecord*) {
  if (m_hWnd) ShowWindow(false, false);
  m_bHidden = true;
  return true;
}

bool CLiveFloatWindowUI::OnLiveShown(SEventRecord*) {
  if (m_hWnd) ShowWindow(true, false);
  m_bHidden = false;
  return true;
}
