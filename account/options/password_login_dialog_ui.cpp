#include "account/options/password_login_dialog_ui.h"

#include "account/login/skin_control.h"
#include "account/options/notify_routes.h"
#include "account/options/startup_password.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/win/virtual_keys.h"

namespace {

using account_login::RequireControl;
using Route = account_options::SNotifyRoute<CPasswordLoginDialogUI>;

}  // namespace

void CPasswordLoginDialogUI::SetPrompt(const std::wstring& prompt, bool showLost) {
  m_prompt = prompt;
  m_showLost = showLost ? 1 : 0;
}

void CPasswordLoginDialogUI::InitWindow() {
  RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"title", L"Label").SetText(m_prompt.c_str());
  RequireControl<DuiLib::CButtonUI>(m_PaintManager, nullptr, L"btnPasswordLost", L"Button")
      .SetVisible(m_showLost != 0);
}

void CPasswordLoginDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  static constexpr Route kRoutes[] = {
      {L"click", L"btnClose", &CPasswordLoginDialogUI::GiveUp},
      {L"click", L"btnCancel", &CPasswordLoginDialogUI::GiveUp},
      {L"click", L"btnOK", &CPasswordLoginDialogUI::OnOK},
      {L"click", L"btnPasswordLost", &CPasswordLoginDialogUI::ReportLost},
  };
  account_options::RouteNotify<CPasswordLoginDialogUI>(*this, kRoutes, msg);
}

LRESULT CPasswordLoginDialogUI::OnKeyDown(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    DuiLib::TNotifyUI none;
    OnOK(none);
  }
  handled = FALSE;
  return 0;
}

bool CPasswordLoginDialogUI::CheckPassword() {
  const std::wstring typed =
      RequireControl<DuiLib::CEditUI>(m_PaintManager, nullptr, L"password", L"Edit").GetText().Str();
  const bool same = SameStartupPassword(typed, ReadStartupPassword());
  RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"errorMsg", L"Label").SetVisible(!same);
  return same;
}

void CPasswordLoginDialogUI::OnOK(DuiLib::TNotifyUI&) {
  if (CheckPassword()) Close(kPasswordVerified);
}
