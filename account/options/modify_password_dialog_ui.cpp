#include "account/options/modify_password_dialog_ui.h"

#include "account/login/skin_control.h"
#include "account/options/notify_routes.h"
#include "account/options/option_texts.h"
#include "account/options/startup_password.h"
#include "app/controls/toast.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/label_ui.h"

namespace {

using account_login::RequireControl;
using Route = account_options::SNotifyRoute<CModifyPasswordDialogUI>;

}  // namespace

void CModifyPasswordDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  static constexpr Route kRoutes[] = {
      {L"click", L"btnClose", &CModifyPasswordDialogUI::CloseUnchanged},
      {L"click", L"btnCancel", &CModifyPasswordDialogUI::CloseUnchanged},
      {L"click", L"btnOK", &CModifyPasswordDialogUI::OnOK},
      {L"killfocus", L"OldPassword", &CModifyPasswordDialogUI::OnOldPasswordLeft},
  };
  account_options::RouteNotify<CModifyPasswordDialogUI>(*this, kRoutes, msg);
}

std::wstring CModifyPasswordDialogUI::FieldText(const wchar_t* name) {
  return RequireControl<DuiLib::CEditUI>(m_PaintManager, nullptr, name, L"Edit").GetText().Str();
}

void CModifyPasswordDialogUI::SetError(int textId) {
  const std::wstring text = textId ? OptionText(textId) : std::wstring();
  RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"errorMsg", L"Label").SetText(text.c_str());
}

bool CModifyPasswordDialogUI::CheckOldPassword() {
  const std::wstring typed = FieldText(L"OldPassword");
  const bool right = !typed.empty() && SameStartupPassword(typed, ReadStartupPassword());
  RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"OKPic", L"Control").SetVisible(right);
  SetError(right ? 0 : kTextWrongCurrentPassword);
  return right;
}

bool CModifyPasswordDialogUI::CheckNewPasswords() {
  const std::wstring fresh = FieldText(L"NewPassword");
  const std::wstring again = FieldText(L"ComfirmPassword");
  int error = 0;
  if (fresh.empty()) {
    error = kTextNewPasswordEmpty;
  } else if (again.empty()) {
    error = kTextRepetitionEmpty;
  } else if (fresh != again) {
    error = kTextRepetitionDiffers;
  } else if (fresh.size() > kMaxStartupPasswordLength) {
    error = kTextPasswordTooLong;
  }
  SetError(error);
  return error == 0;
}

bool CModifyPasswordDialogUI::CheckNewPasswordCharacters() {
  if (IsStartupPasswordText(FieldText(L"NewPassword"))) return true;
  ShowToast(OptionText(kTextPasswordCharacters).c_str(), true, kOptionToastMs);
  return false;
}

void CModifyPasswordDialogUI::OnOK(DuiLib::TNotifyUI&) {
  if (!CheckOldPassword() || !CheckNewPasswords() || !CheckNewPasswordCharacters()) return;
  WriteStartupPassword(FieldText(L"NewPassword"));
  ShowToast(OptionText(kTextPasswordStored).c_str(), true, kOptionToastMs);
  Close(1);
}
