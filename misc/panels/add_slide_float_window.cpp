#include "misc/panels/add_slide_float_window.h"

#include "app/controls/option_button_controls.h"
#include "core/events/event_bus.h"
#include "core/helpers/process_singleton.h"
#include "misc/help/click_trace.h"
#include "platform/win/messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "ppt/manager/ppt_controller_manager.h"

CAddSlideFloatWindow* CAddSlideFloatWindow::GetInstance() { return ProcessSingleton<CAddSlideFloatWindow>(); }

HWND CAddSlideFloatWindow::Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) {
  return DuiLib::WindowImplBase::Create(owner, name, style, exStyle, 0, 0, 0, 0);
}

DuiLib::CControlUI* CAddSlideFloatWindow::CreateControl(const wchar_t* className) {
  if (std::wstring_view(className) == L"IconButton") return new CIconButtonUI;
  return nullptr;
}

void CAddSlideFloatWindow::Notify(DuiLib::TNotifyUI& msg) {
  const HWND main = CEventBus::GetInstance()->MainWindow();
  if (IsTracedClickOn(msg, L"AddSlide")) {
    CPPTControllerManager::GetInstance()->AddSlideByThread();
  } else if (IsTracedClickOn(msg, L"ConnectPhone")) {
    ::PostMessage(main, kUiCommandMessage, kConnectPhoneCommand, 0);
  } else if (IsTracedClickOn(msg, L"PlayPPT")) {
    ::PostMessage(main, kUiCommandMessage, kPlayCommand, 0);
  }
}

// Alt+F4 on the bar means the program, not the bar.
LRESULT CAddSlideFloatWindow::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message != WM_SYSKEYDOWN || wParam != VK_F4) return 0;
  handled = TRUE;
  ::PostMessage(CEventBus::GetInstance()->MainWindow(), WM_CLOSE, 0, 0);
  return 0;
}
