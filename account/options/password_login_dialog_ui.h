// The dialog that asks for the start-up password: at start-up, before the
// main window exists and without an owner (with the lost-password button),
// and over the options dialog when the teacher turns the password off. Its
// modal loop ends with 1 when the typed password is the stored one, 2 when
// the teacher gave up, 5 for "lost password" and 0 when the system closed
// it. A wrong password shows the error and keeps the dialog open; Return
// verifies, Escape does nothing. UI thread only.
#pragma once

#include <string>

#include "platform/dui/window_impl_base.h"

inline constexpr UINT kPasswordVerified = 1;
inline constexpr UINT kPasswordGivenUp = 2;
inline constexpr UINT kPasswordLost = 5;

class CPasswordLoginDialogUI : public DuiLib::WindowImplBase {
 public:
  // Before the window is made.
  void SetPrompt(const std::wstring& prompt, bool showLost);
  bool CheckPassword();
  void OnOK(DuiLib::TNotifyUI&);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CPasswordLoginDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Options\\PasswordLogin.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  // Nothing is filtered, so the base's own Return and Escape handling never applies.
  LRESULT MessageHandler(UINT, WPARAM, LPARAM, bool&) override { return 0; }

 private:
  void GiveUp(DuiLib::TNotifyUI&) { Close(kPasswordGivenUp); }
  void ReportLost(DuiLib::TNotifyUI&) { Close(kPasswordLost); }

  std::wstring m_prompt;
  int m_showLost = 0;
};
