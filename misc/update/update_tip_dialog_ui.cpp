#include "misc/update/update_tip_dialog_ui.h"

#include <mutex>

#include "account/client/zv_cloud_user.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/label_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

CUpdateTipDialogUI* CUpdateTipDialogUI::GetInstance() {
  static std::mutex lock;
  static CUpdateTipDialogUI* instance = nullptr;
  std::lock_guard guard(lock);
  if (instance == nullptr) instance = new CUpdateTipDialogUI();
  return instance;
}

HWND CUpdateTipDialogUI::Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) {
  const HWND window = DuiLib::WindowImplBase::Create(owner, name, style, exStyle);
  if (window != nullptr) ShowUserName();
  return window;
}

void CUpdateTipDialogUI::ShowUserName() {
  DuiLib::CControlUI* label = m_PaintManager.FindControl(L"userName");
  if (label == nullptr) return;
  const CZVCloudUser* user = GetCloudUserService();
  const std::wstring nick = user != nullptr ? user->GetNickName() : std::wstring();
  const std::wstring login = user != nullptr ? user->GetUserName() : std::wstring();
  const std::wstring& shown = nick.empty() ? login : nick;
  label->SetText(shown.c_str());
  label->SetVisible(!shown.empty());
}

void CUpdateTipDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const DuiLib::CDuiString& name = msg.pSender->GetName();
  if (name == L"startNewApp") {
    ::ShowWindow(GetHWND(), SW_HIDE);
    BroadcastEvent(event_id::kCloseToRestart, 0, 0);
  } else if (name == L"onLater") {
    ::ShowWindow(GetHWND(), SW_HIDE);
  }
}

LRESULT CUpdateTipDialogUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message == WM_SHOWWINDOW && wParam) ShowUserName();
  return 0;
}
