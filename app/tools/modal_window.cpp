#include "app/tools/modal_window.h"

#include "app/tools/tool_window.h"
#include "platform/win/window.h"

namespace {

void CreateOverMainWindow(DuiLib::CWindowWnd& window) {
  HWND created = window.Create(ProgramMainWindow(), L"", WS_POPUP, 0);
  if (created == nullptr) {
    return;
  }
  // The class name belongs to the window's own code; it is known once the window exists.
  wchar_t className[256] = {};
  GetClassName(created, className, 256);
  SetWindowText(created, className);
}

}  // namespace

UINT ShowModalOnMainWindow(DuiLib::CWindowWnd& window) {
  if (window.GetHWND() == nullptr) {
    CreateOverMainWindow(window);
  }
  return window.ShowModal();
}

UINT ShowModalOwnedByMainWindow(DuiLib::CWindowWnd& window) {
  CreateOverMainWindow(window);
  return window.ShowModal();
}
