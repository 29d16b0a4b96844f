#include "app/controls/float_shadow_window_ui.h"

#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "platform/mfc/win_app.h"
#include "platform/win/layered_window.h"
#include "platform/win/window_placement.h"

CFloatShadowWindowUI* CFloatShadowWindowUI::s_instance = nullptr;
HWND CFloatShadowWindowUI::s_dockPane = nullptr;
HWND CFloatShadowWindowUI::s_mainWindow = nullptr;

void CFloatShadowWindowUI::Create(HWND owner) {
  if (s_instance) return;
  s_instance = new CFloatShadowWindowUI;
  // An owned popup placed in screen coordinates: a child window would take them as its parent's client ones.
  s_instance->CWindowWnd::Create(owner, L"CFloatShadowWindowUI", WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE,
                                 0, 0, 0, 0);
  s_instance->m_owner = owner;
  AdjustShadow();
}

// A shadow darkens what lies beside it; it never hides it.
void CFloatShadowWindowUI::InitWindow() { orva::win::SetSeeThroughWhereBlended(GetHWND()); }

void CFloatShadowWindowUI::AdjustShadow() {
  if (!s_instance || !s_instance->GetHWND()) return;
  if (!s_mainWindow) {
    CWnd* main = AfxGetMainWnd();
    s_mainWindow = main ? main->GetSafeHwnd() : nullptr;  // looked up once
  }
  if (!s_mainWindow) return;
  RECT main{};
  GetWindowRect(s_mainWindow, &main);
  int mainHeight = main.bottom - main.top;
  WriteLog(nullptr, 1, 1, L"FloatShadowWindowUI::AdjustShadow() beigin. main height:%d. ", mainHeight);
  RECT pane{};
  if (s_dockPane) GetClientRect(s_dockPane, &pane);
  if (IsIconic(s_mainWindow)) {
    ::ShowWindow(s_instance->GetHWND(), SW_HIDE);
    WriteLog(nullptr, 1, 1, L"FloatShadowWindowUI::AdjustShadow() interrupt IsIconic!");
    return;
  }
  int caption = GetAppSettings() ? GetAppSettings()->captionHeight : 50;
  SetWindowPos(s_instance->GetHWND(), nullptr, main.right - pane.right - 14, main.top + caption, 10,
               mainHeight - caption - 3, SWP_NOACTIVATE | SWP_NOZORDER);
  WriteLog(nullptr, 1, 1, L"FloatShadowWindowUI::AdjustShadow() end. adjust height:%d. ", mainHeight - caption);
}
