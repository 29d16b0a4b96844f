// The login pane of the explorer's pop-out panel: name and password with a
// remember-password and an automatic-login box, and the arrow that opens the
// saved-accounts drop-down. It keeps no login state of its own: it checks
// what was typed, hands the login to the user session and shows what went
// wrong under the field it concerns. Its destructor withdraws it from the
// session and the rights manager, so a reply after it is gone is not delivered. Built by the explorer's skin builder from
// the element "LoginWindowUI"; everything runs on the user-interface thread.
#pragma once

#include <string>

#include "platform/dui/container_ui.h"

class CEditClearUI;
namespace DuiLib {
class CButtonUI;
class CCheckBoxUI;
class CLabelUI;
}  // namespace DuiLib

class CLoginWindowUI : public DuiLib::CContainerUI {
 public:
  enum ErrorKind { kNameError = 0, kPasswordError = 1, kNetworkError = 2 };

  ~CLoginWindowUI() override;
  const wchar_t* GetClass() const override { return L"LoginWindowUI"; }
  void Init() override;

  // False when a field is missing (its tip shows) or the session refused to start.
  bool Login();
  void Refresh();
  void SwitchEditFocus(DuiLib::CControlUI* sender);
  void ShowLoginError(int kind, const std::wstring& text);

  bool IsLoggingIn() const { return m_loggingIn; }

 private:
  // Told by the session at each step of a login (a CDownloadResult).
  bool OnLoginResult(void* param);
  // Told by the module-rights manager after each rights answer.
  bool RequestUserChapter(void* param);
  bool OnAutoLoginChanged(void* param);
  bool OnSavePasswordChanged(void* param);
  void HideErrorTips();
  void ShowIdleButton();
  void ShowSavedAccount(const std::wstring& name, const std::wstring& password, bool shown);
  void ShowAccountArrow(bool hasAccounts);

  CEditClearUI* m_nameEdit = nullptr;
  CEditClearUI* m_passwordEdit = nullptr;
  DuiLib::CLabelUI* m_nameTip = nullptr;
  DuiLib::CLabelUI* m_passwordTip = nullptr;
  DuiLib::CLabelUI* m_networkTip = nullptr;
  DuiLib::CButtonUI* m_loginButton = nullptr;
  DuiLib::CCheckBoxUI* m_savePassword = nullptr;
  DuiLib::CCheckBoxUI* m_autoLogin = nullptr;
  DuiLib::CControlUI* m_arrow = nullptr;
  bool m_loggingIn = false;
};
