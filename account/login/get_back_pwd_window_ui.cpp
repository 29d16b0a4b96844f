#include "account/login/get_back_pwd_window_ui.h"

#include "account/account_panel_host.h"
#include "account/client/user_action_result.h"
#include "account/client/zv_cloud_user.h"
#include "account/login/account_name_rules.h"
#include "account/login/pane_texts.h"
#include "account/login/skin_control.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/slider_tab_layout.h"
#include "net/download_result.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/label_ui.h"

namespace {

using account_login::kMinPasswordLength;
using account_login::RequireControl;
using account_login::Text;

constexpr int kAccountEmptyText = 105000;
constexpr int kBadPhoneText = 105001;
constexpr int kBadEmailText = 105002;
constexpr int kCheckCodeEmptyText = 105003;
constexpr int kNoChannelText = 105004;
constexpr int kResetCodeEmptyText = 105005;
constexpr int kNewEmptyText = 105006;
constexpr int kNewShortText = 105007;
constexpr int kConfirmEmptyText = 105008;
constexpr int kConfirmShortText = 105009;
constexpr int kDifferentText = 105010;
constexpr int kNetworkText = 105011;
constexpr int kNoContactText = 105012;
constexpr int kSendAgainText = 105016;
constexpr int kCountdownText = 105017;
constexpr UINT kTimerMs = 1000;
constexpr int kSuccessTipMaxWidth = 600;

constexpr const wchar_t* kTipNames[3][3] = {
    {L"error_tip_getbackpwdaccount", L"error_tip_getbackpwdcheckcode", L"error_tip_getbackpwdstep1"},
    {L"error_tip_getbackpwdstep2select", L"error_tip_getbackpwdstep2checkcode", L"error_tip_getbackpwdstep2"},
    {L"error_tip_getbackpwdstep3password", L"error_tip_getbackpwdstep3confirmpassword", L"error_tip_getbackpwdstep3"},
};
constexpr const wchar_t* kStepButtonNames[] = {L"GetBackPwdStep1Btn", L"GetBackPwdStep2Btn", L"GetBackPwdStep3Btn"};

const CUserActionResult& Result(void* param) { return *static_cast<const CUserActionResult*>(param); }

}  // namespace

CGetBackPwdWindowUI::CGetBackPwdWindowUI() : m_session(std::make_unique<CZVCloudUser>()) {}

// The session goes first: its replies still out are cancelled and their tickets withdrawn.
CGetBackPwdWindowUI::~CGetBackPwdWindowUI() {
  if (m_pManager) m_pManager->KillTimer(this, kCountdownTimer);
  m_session.reset();
}

void CGetBackPwdWindowUI::BindControls(IAccountPanelHost& host) {
  m_host = &host;
  m_session->GetCheckCode(MakeHttpDelegate(this, &CGetBackPwdWindowUI::OnCheckCodeImage));
  DuiLib::CPaintManagerUI& m = *m_pManager;
  m_slider = &RequireControl<CSliderTabLayoutUI>(m, this, L"getbackpwdslider", L"SliderTabLayoutUI");
  m_account = &RequireControl<CEditClearUI>(m, this, L"getbackpwdaccount", L"EditClear");
  m_checkCode = &RequireControl<CEditClearUI>(m, this, L"getbackpwdcheckcode", L"EditClear");
  m_checkCodeImage = &RequireControl<DuiLib::CLabelUI>(m, this, L"getBackCheckCode", L"Label");
  m_phoneRow = &RequireControl<DuiLib::CControlUI>(m, this, L"checkAccountInfoPhone", L"HorizontalLayout");
  m_emailRow = &RequireControl<DuiLib::CControlUI>(m, this, L"checkAccountInfoEmail", L"HorizontalLayout");
  m_phoneLabel = &RequireControl<DuiLib::CLabelUI>(m, this, L"getbackpwdphone", L"Label");
  m_emailLabel = &RequireControl<DuiLib::CLabelUI>(m, this, L"getbackpwdemail", L"Label");
  m_phoneBox = &RequireControl<DuiLib::CCheckBoxUI>(m, this, L"phoneCheckBox", L"CheckBox");
  m_emailBox = &RequireControl<DuiLib::CCheckBoxUI>(m, this, L"emailCheckBox", L"CheckBox");
  m_sendCode = &RequireControl<DuiLib::CButtonUI>(m, this, L"sentphonecode", L"Button");
  m_resetCode = &RequireControl<CEditClearUI>(m, this, L"getbackpwdstep2checkcode", L"EditClear");
  m_password = &RequireControl<CEditClearUI>(m, this, L"getbackpwdpassword", L"EditClear");
  m_confirm = &RequireControl<CEditClearUI>(m, this, L"getbackpwdconfirmpassword", L"EditClear");
  m_successLayout = &RequireControl<DuiLib::CControlUI>(m, this, L"GetBackPwdTipLayout", L"HorizontalLayout");
  m_successTip = &RequireControl<DuiLib::CLabelUI>(m, m_successLayout, L"success_tip", L"Label");
  for (int step = 0; step < kStepCount; ++step) {
    m_stepButtons[step] = &RequireControl<DuiLib::CButtonUI>(m, this, kStepButtonNames[step], L"Button");
    for (int tip = 0; tip < kTipsPerStep; ++tip) {
      m_tips[step][tip] = &RequireControl<DuiLib::CLabelUI>(m, this, kTipNames[step][tip], L"Label");
    }
  }
}

void CGetBackPwdWindowUI::ResetFields() {
  for (CEditClearUI* edit : {m_account, m_checkCode, m_resetCode, m_password, m_confirm}) {
    account_login::ShowTipText(*edit);
  }
  for (int step = 0; step < kStepCount; ++step) HideStepTips(step);
}

void CGetBackPwdWindowUI::RefreshCheckCode() {
  m_session->GetCheckCode(MakeHttpDelegate(this, &CGetBackPwdWindowUI::OnCheckCodeImage));
}

bool CGetBackPwdWindowUI::OnCheckCodeImage(void* param) {
  const auto* reply = static_cast<const CDownloadResult*>(param);
  if (reply && reply->code == 0) m_checkCodeImage->SetBkImage(reply->path.c_str());
  return true;
}

void CGetBackPwdWindowUI::OnStepButton(DuiLib::CControlUI* sender) {
  if (sender == m_stepButtons[kStep1]) RunStep1();
  if (sender == m_stepButtons[kStep2]) RunStep2();
  if (sender == m_stepButtons[kStep3]) RunStep3();
}

void CGetBackPwdWindowUI::ShowStepTip(int step, int tip, const std::wstring& text) {
  m_tips[step][tip]->SetText(text.c_str());
  m_tips[step][tip]->SetVisible(true);
  m_stepButtons[step]->SetEnabled(true);
}

void CGetBackPwdWindowUI::HideStepTips(int step) { account_login::HideShownTips(m_tips[step]); }

bool CGetBackPwdWindowUI::ValidateStep1(int field) {
  if (field == kFieldTip1) {
    if (!m_checkCode->GetInputText().empty()) return true;
    ShowStepTip(kStep1, kFieldTip1, Text(kCheckCodeEmptyText));
    return false;
  }
  switch (CheckAccountName(m_account->GetInputText())) {
    case EAccountNameCheck::kValid:
      return true;
    case EAccountNameCheck::kEmpty:
      ShowStepTip(kStep1, kFieldTip0, Text(kAccountEmptyText));
      return false;
    case EAccountNameCheck::kBadPhoneNumber:
      ShowStepTip(kStep1, kFieldTip0, Text(kBadPhoneText));
      return false;
    case EAccountNameCheck::kBadEmailAddress:
      ShowStepTip(kStep1, kFieldTip0, Text(kBadEmailText));
      return false;
  }
  return false;
}

void CGetBackPwdWindowUI::RunStep1() {
  HideStepTips(kStep1);
  if (!ValidateStep1(kFieldTip0) || !ValidateStep1(kFieldTip1)) return;
  m_stepButtons[kStep1]->SetEnabled(false);
  if (!m_session->ConfirmAccount(m_account->GetInputText(), m_checkCode->GetInputText(),
                                 MakeHttpDelegate(this, &CGetBackPwdWindowUI::OnConfirmAccountResult))) {
    ShowStepTip(kStep1, kServiceTip, Text(kNetworkText));
  }
}

bool CGetBackPwdWindowUI::OnConfirmAccountResult(void* param) {
  const CUserActionResult& result = Result(param);
  // Any answer of the service spends the typed check code.
  if (result.status == 0) RefreshCheckCode();
  if (ShowFailure(kStep1, result)) return true;
  account_login::ShowTipText(*m_account);
  account_login::ShowTipText(*m_checkCode);
  m_loginName = result.loginName;
  m_email = result.email;
  m_mobile = result.mobile;
  if (m_email.empty() && m_mobile.empty()) {
    ShowStepTip(kStep1, kServiceTip, Text(kNoContactText));
    return true;
  }
  ShowContacts();
  m_stepButtons[kStep1]->SetEnabled(true);
  m_slider->SelectItemAnimated(kStep2, true, true);
  return true;
}

// An account with both contacts shows the phone row only; a channel without a
// contact cannot be chosen, so no code is ever sent to anything but the contact.
void CGetBackPwdWindowUI::ShowContacts() {
  const bool phone = !m_mobile.empty();
  m_phoneRow->SetVisible(phone);
  m_emailRow->SetVisible(!phone);
  m_phoneLabel->SetText(m_mobile.c_str());
  m_emailLabel->SetText(m_email.c_str());
  m_phoneBox->SetEnabled(phone);
  m_emailBox->SetEnabled(!phone);
  m_phoneBox->SetCheck(false, false);
  m_emailBox->SetCheck(false, false);
}

std::wstring CGetBackPwdWindowUI::ChosenContact() const {
  if (m_phoneBox->GetCheck() && m_phoneBox->IsEnabled()) return m_mobile;
  if (m_emailBox->GetCheck() && m_emailBox->IsEnabled()) return m_email;
  return L"";
}

bool CGetBackPwdWindowUI::ValidateStep2(int field) {
  if (field == kFieldTip0 && ChosenContact().empty()) {
    ShowStepTip(kStep2, kFieldTip0, Text(kNoChannelText));
    return false;
  }
  if (field == kFieldTip1 && m_resetCode->GetInputText().empty()) {
    ShowStepTip(kStep2, kFieldTip1, Text(kResetCodeEmptyText));
    return false;
  }
  return true;
}

void CGetBackPwdWindowUI::SendResetCode() {
  HideStepTips(kStep2);
  if (!ValidateStep2(kFieldTip0)) return;
  const std::wstring contact = ChosenContact();
  auto listener = MakeHttpDelegate(this, &CGetBackPwdWindowUI::OnSendCodeResult);
  // The session tells its latest listener of every account reply, so the code
  // cannot be checked before the send is answered: that answer would pass for the check's.
  m_stepButtons[kStep2]->SetEnabled(false);
  const bool sent = m_phoneBox->GetCheck() ? m_session->SendResetPasswordSms(contact, listener)
                                           : m_session->SendResetPasswordEmail(contact, listener);
  if (!sent) ShowStepTip(kStep2, kServiceTip, Text(kNetworkText));
  m_countdown = kResendSeconds;
  m_sendCode->SetEnabled(false);
  m_pManager->SetTimer(this, kCountdownTimer, kTimerMs);
}

bool CGetBackPwdWindowUI::ShowFailure(int step, const CUserActionResult& result) {
  if (result.status != 0) {
    ShowStepTip(step, kServiceTip, Text(kNetworkText));
    return true;
  }
  if (result.code.empty()) return false;
  ShowStepTip(step, kServiceTip, result.message);
  return true;
}

bool CGetBackPwdWindowUI::OnSendCodeResult(void* param) {
  ShowFailure(kStep2, Result(param));
  m_stepButtons[kStep2]->SetEnabled(true);
  return true;
}

void CGetBackPwdWindowUI::RunStep2() {
  HideStepTips(kStep2);
  if (!ValidateStep2(kFieldTip0) || !ValidateStep2(kFieldTip1)) return;
  m_stepButtons[kStep2]->SetEnabled(false);
  auto listener = MakeHttpDelegate(this, &CGetBackPwdWindowUI::OnResetPasswordResult);
  const std::wstring code = m_resetCode->GetInputText();
  const bool sent = m_phoneBox->GetCheck() ? m_session->ResetPasswordByMobile(m_loginName, code, listener)
                                           : m_session->ResetPasswordByEmail(m_loginName, code, listener);
  if (!sent) ShowStepTip(kStep2, kServiceTip, Text(kNetworkText));
}

bool CGetBackPwdWindowUI::OnResetPasswordResult(void* param) {
  const CUserActionResult& result = Result(param);
  if (ShowFailure(kStep2, result)) return true;
  m_tempPassword = result.tempPassword;
  account_login::ShowTipText(*m_resetCode);
  m_stepButtons[kStep2]->SetEnabled(true);
  m_slider->SelectItemAnimated(kStep3, true, true);
  return true;
}

bool CGetBackPwdWindowUI::ValidateStep3(int field) {
  CEditClearUI& edit = field == kFieldTip0 ? *m_password : *m_confirm;
  const std::wstring text = edit.GetInputText();
  const int emptyText = field == kFieldTip0 ? kNewEmptyText : kConfirmEmptyText;
  const int shortText = field == kFieldTip0 ? kNewShortText : kConfirmShortText;
  if (text.empty() || text.size() < kMinPasswordLength) {
    ShowStepTip(kStep3, field, Text(text.empty() ? emptyText : shortText));
    return false;
  }
  if (field == kFieldTip1 && text != m_password->GetInputText()) {
    ShowStepTip(kStep3, kFieldTip0, Text(kDifferentText));
    ShowStepTip(kStep3, kFieldTip1, Text(kDifferentText));
    return false;
  }
  return true;
}

void CGetBackPwdWindowUI::RunStep3() {
  HideStepTips(kStep3);
  if (!ValidateStep3(kFieldTip0) || !ValidateStep3(kFieldTip1)) return;
  m_stepButtons[kStep3]->SetEnabled(false);
  if (!m_session->ModifyPasswordByTempPwd(m_loginName, m_password->GetInputText(), m_tempPassword,
                                          MakeHttpDelegate(this, &CGetBackPwdWindowUI::OnNewPasswordResult))) {
    ShowStepTip(kStep3, kServiceTip, Text(kNetworkText));
  }
}

bool CGetBackPwdWindowUI::OnNewPasswordResult(void* param) {
  if (ShowFailure(kStep3, Result(param))) return true;
  m_stepButtons[kStep3]->SetEnabled(true);
  account_login::ShowTipText(*m_password);
  account_login::ShowTipText(*m_confirm);
  m_loginName.clear();
  m_email.clear();
  m_mobile.clear();
  m_tempPassword.clear();
  m_successTip->SetFixedWidth(
      account_login::MeasureTextWidth(*m_successTip, m_successTip->GetText().Str(), kSuccessTipMaxWidth));
  m_successLayout->SetVisible(true);
  m_pManager->SetTimer(this, kSuccessTipTimer, kTimerMs);
  return true;
}

void CGetBackPwdWindowUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type != DuiLib::UIEVENT_TIMER) return;
  if (event.wParam == kCountdownTimer) TickCountdown();
  if (event.wParam == kSuccessTipTimer) EndSuccessTip();
}

void CGetBackPwdWindowUI::TickCountdown() {
  if (--m_countdown > 0) {
    m_sendCode->SetText(account_login::TextWithNumber(kCountdownText, m_countdown).c_str());
    return;
  }
  m_pManager->KillTimer(this, kCountdownTimer);
  m_sendCode->SetText(Text(kSendAgainText).c_str());
  m_sendCode->SetEnabled(true);
}

void CGetBackPwdWindowUI::EndSuccessTip() {
  m_pManager->KillTimer(this, kSuccessTipTimer);
  m_successLayout->SetVisible(false);
  if (m_host && m_host->CurrentPage() == kRecoveryPage && m_host->IsPanelVisible()) m_host->HidePanel();
}
