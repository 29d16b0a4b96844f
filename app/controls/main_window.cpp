#include "app/controls/main_window.h"

#include "platform/mfc/win_app.h"

HWND ApplicationMainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}
