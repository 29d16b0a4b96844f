#include "account/options/startup_password_check.h"

#include "account/options/option_texts.h"
#include "account/options/password_login_dialog_ui.h"
#include "app/settings/app_settings.h"

bool RunStartupPasswordCheck() {
  CAppSettings* settings = GetAppSettings();
  // The raw stored value decides, so an unreadable one still asks rather than letting the program in.
  if (settings->ReadString(setting::kPassword).empty()) {
    settings->WriteString(setting::kNotAutoLogin, L"false");
    return true;
  }
  const std::wstring prompt = OptionText(kTextStartupPrompt);
  CPasswordLoginDialogUI dialog;
  dialog.SetPrompt(prompt, true);
  if (!dialog.Create(nullptr, prompt.c_str(), WS_POPUP, 0)) return false;
  dialog.CenterWindow();
  const UINT result = dialog.ShowModal();
  if (result == 0 || result == kPasswordGivenUp) return false;
  settings->WriteString(setting::kNotAutoLogin, result == kPasswordLost ? L"true" : L"false");
  return true;
}
