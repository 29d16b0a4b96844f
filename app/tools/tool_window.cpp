/*
 * Finds other programs' windows and sends them text, naming this program's main window as the
 * sender, or null while there is none.
 */
#include "app/tools/tool_window.h"

#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

HWND FindToolWindow(const wchar_t* className, const wchar_t* title) { return FindWindow(className, title); }

HWND ProgramMainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

void SendToolCopyData(HWND window, ULONG_PTR code, const std::string& text) {
  if (window == nullptr) {
    return;
  }
  COPYDATASTRUCT copy;
  copy.dwData = code;
  // The count leaves out the terminator: "abc" is sent as 3 bytes, so the receiver must go by
  // cbData.
  copy.cbData = static_cast<DWORD>(text.size());
  copy.lpData = const_cast<char*>(text.data());
  // SendMessage returns only after the receiver has handled the message, so the local structure
  // and the caller's text stay valid throughout; the caller waits that long.
  SendMessage(window, WM_COPYDATA, reinterpret_cast<WPARAM>(ProgramMainWindow()), reinterpret_cast<LPARAM>(&copy));
}
