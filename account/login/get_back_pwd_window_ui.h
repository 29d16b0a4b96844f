// The password-recovery pane of the explorer's pop-out panel, three pages of
// a sliding layout: (1) the account name and a check code, which the user
// centre answers with the account's contacts; (2) a reset code sent by SMS
// or e-mail to the contact that step confirmed, typed back for a temporary
// password; (3) the new password twice, set with the temporary one. Its
// requests go through a session of its own, so the logged-in teacher's
// session is never touched; that session and its pending replies go with the
// pane. The resend button counts down 60 seconds on the pane's timer 1087;
// timer 1090 ends the success tip and hides the panel. Built from the element
// "GetBackPwdWindowUI"; UI thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/dui/container_ui.h"

class CEditClearUI;
struct CUserActionResult;
class CSliderTabLayoutUI;
class CZVCloudUser;
class IAccountPanelHost;
namespace DuiLib {
class CButtonUI;
class CCheckBoxUI;
class CLabelUI;
}  // namespace DuiLib

class CGetBackPwdWindowUI : public DuiLib::CContainerUI {
 public:
  static constexpr UINT kCountdownTimer = 1087;
  static constexpr UINT kSuccessTipTimer = 1090;
  static constexpr int kResendSeconds = 60;

  CGetBackPwdWindowUI();
  ~CGetBackPwdWindowUI() override;
  const wchar_t* GetClass() const override { return L"GetBackPwdWindowUI"; }

  void BindControls(IAccountPanelHost& host);
  void ResetFields();
  // The step of the clicked button (GetBackPwdStep1Btn, ...Step2Btn, ...Step3Btn).
  void OnStepButton(DuiLib::CControlUI* sender);
  void SendResetCode();
  void RefreshCheckCode();
  void DoEvent(DuiLib::TEventUI& event) override;
  int Countdown() const { return m_countdown; }

 private:
  enum { kStep1, kStep2, kStep3, kStepCount };
  enum { kFieldTip0, kFieldTip1, kServiceTip, kTipsPerStep };
  void RunStep1();
  void RunStep2();
  void RunStep3();
  bool ValidateStep1(int field);
  bool ValidateStep2(int field);
  bool ValidateStep3(int field);
  void ShowStepTip(int step, int tip, const std::wstring& text);
  void HideStepTips(int step);
  // The network tip or the service's message of a failed answer; false for success.
  bool ShowFailure(int step, const CUserActionResult& result);
  // The contact the chosen channel sends to; empty when none is chosen or it has none.
  std::wstring ChosenContact() const;
  void ShowContacts();
  void TickCountdown();
  void EndSuccessTip();
  bool OnCheckCodeImage(void* param);
  bool OnConfirmAccountResult(void* param);
  bool OnSendCodeResult(void* param);
  bool OnResetPasswordResult(void* param);
  bool OnNewPasswordResult(void* param);

  std::unique_ptr<CZVCloudUser> m_session;
  IAccountPanelHost* m_host = nullptr;
  CSliderTabLayoutUI* m_slider = nullptr;
  CEditClearUI* m_account = nullptr;
  CEditClearUI* m_checkCode = nullptr;
  DuiLib::CLabelUI* m_checkCodeImage = nullptr;
  DuiLib::CControlUI* m_phoneRow = nullptr;
  DuiLib::CControlUI* m_emailRow = nullptr;
  DuiLib::CLabelUI* m_phoneLabel = nullptr;
  DuiLib::CLabelUI* m_emailLabel = nullptr;
  DuiLib::CCheckBoxUI* m_phoneBox = nullptr;
  DuiLib::CCheckBoxUI* m_emailBox = nullptr;
  DuiLib::CButtonUI* m_sendCode = nullptr;
  CEditClearUI* m_resetCode = nullptr;
  CEditClearUI* m_password = nullptr;
  CEditClearUI* m_confirm = nullptr;
  DuiLib::CControlUI* m_successLayout = nullptr;
  DuiLib::CLabelUI* m_successTip = nullptr;
  DuiLib::CButtonUI* m_stepButtons[kStepCount] = {};
  DuiLib::CLabelUI* m_tips[kStepCount][kTipsPerStep] = {};
  std::wstring m_loginName;
  std::wstring m_email;
  std::wstring m_mobile;
  std::wstring m_tempPassword;
  int m_countdown = 0;
};
