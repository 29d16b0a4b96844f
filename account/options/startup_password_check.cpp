#include "account/options/startup_password_check.h"

#include "account/options/password_login_dialog_ui.h"

int CStartupPasswordDialog::ShowModal(const std::wstring& title) {
  CPasswordLoginDialogUI dialog;
  dialog.SetPrompt(title, true);
  if (!dialog.Create(nullptr, title.c_str(), WS_POPUP, 0)) return kStartupPasswordClosed;
  dialog.CenterWindow();
  return static_cast<int>(dialog.ShowModal());
}
