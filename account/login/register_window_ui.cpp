#include "account/login/register_window_ui.h"

#include "account/account_panel_host.h"
#include "account/client/zv_cloud_user.h"
#include "account/login/account_name_rules.h"
#include "account/login/pane_texts.h"
#include "account/login/skin_control.h"
#include "app/controls/edit_clear_ui.h"
#include "cloud/statistics/statistics.h"
#include "net/download_result.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"

namespace {

using account_login::kMinPasswordLength;
using account_login::RequireControl;
using account_login::Text;

constexpr int kNetworkText = 107000;
constexpr int kNameTakenText = 107002;
constexpr int kNameEmptyText = 107003;
constexpr int kBadPhoneText = 107004;
constexpr int kBadEmailText = 107005;
constexpr int kPasswordEmptyText = 107006;
constexpr int kPasswordShortText = 107007;
constexpr int kConfirmEmptyText = 107008;
constexpr int kDifferentText = 107009;
constexpr int kCheckCodeEmptyText = 107010;
constexpr int32_t kRegisteredEvent = 1402;
constexpr int kStatementMaxWidth = 600;

constexpr const wchar_t* kEditNames[] = {L"registerusername", L"registerpassword", L"registerconfirmpassword",
                                         L"checkcode"};
constexpr const wchar_t* kTipNames[] = {L"error_tip_registerusername", L"error_tip_registerpassword",
                                        L"error_tip_registerconfirmpassword", L"error_tip", L"error_tip_net"};

}  // namespace

CRegisterWindowUI::~CRegisterWindowUI() {
  if (CZVCloudUser* session = GetCloudUserService()) {
    session->Listeners(kRegisterListeners).Remove(MakeHttpDelegate(this, &CRegisterWindowUI::OnRegisterResult));
    session->Listeners(kCheckCodeListeners).Remove(MakeHttpDelegate(this, &CRegisterWindowUI::OnCheckCodeImage));
    session->Listeners(kLoginNameListeners).Remove(MakeHttpDelegate(this, &CRegisterWindowUI::OnLoginNameChecked));
  }
  if (m_timerWindow) KillTimer(m_timerWindow, kRegisteredTimer);
}

void CRegisterWindowUI::BindControls(IAccountPanelHost& host) {
  m_host = &host;
  RefreshCheckCode();
  DuiLib::CPaintManagerUI& m = *m_pManager;
  for (int i = 0; i < kFieldCount; ++i) {
    m_edits[i] = &RequireControl<CEditClearUI>(m, this, kEditNames[i], L"EditClear");
    m_edits[i]->SetHandleSpecialKeydown(true);
  }
  for (int i = 0; i < kTipCount; ++i) m_tips[i] = &RequireControl<DuiLib::CLabelUI>(m, this, kTipNames[i], L"Label");
  m_checkCodeImage = &RequireControl<DuiLib::CLabelUI>(m, this, L"checkcodeimage", L"Label");
  m_checkCodeLayout = &RequireControl<DuiLib::CControlUI>(m, this, L"checkcodeLayout", L"HorizontalLayout");
  m_phoneCodeLayout = m.FindSubControlByName(this, L"phonecodeLayout");
  m_sendPhoneCode = m.FindSubControlByName(this, L"sentphonecode");
  m_button = &RequireControl<DuiLib::CButtonUI>(m, this, L"RegisterBtn", L"Button");
  m_successTip = &RequireControl<DuiLib::CControlUI>(m, this, L"RegisterTipLayout", L"Container");
  m_edits[kNameField]->OnEvent += DuiLib::MakeDelegate(this, &CRegisterWindowUI::OnUserNameEvent);
  auto& statement = RequireControl<DuiLib::CButtonUI>(m, this, L"StatementBtn", L"Button");
  statement.SetFixedWidth(account_login::MeasureTextWidth(statement, statement.GetText().Str(), kStatementMaxWidth));
}

void CRegisterWindowUI::ResetFields() {
  for (CEditClearUI* edit : m_edits) account_login::ShowTipText(*edit);
  HideTips();
}

void CRegisterWindowUI::FocusNextEdit(DuiLib::CControlUI* edit) {
  for (int i = 0; i < kFieldCount; ++i) {
    if (edit == m_edits[i]) return account_login::FocusWithAllSelected(*m_edits[(i + 1) % kFieldCount]);
  }
}

void CRegisterWindowUI::RefreshCheckCode() {
  GetCloudUserService()->GetCheckCode(MakeHttpDelegate(this, &CRegisterWindowUI::OnCheckCodeImage));
}

bool CRegisterWindowUI::OnCheckCodeImage(void* param) {
  if (!account_login::TransferFailed(param)) m_checkCodeImage->SetBkImage(static_cast<const CDownloadResult*>(param)->path.c_str());
  return true;
}

void CRegisterWindowUI::ShowTip(int tip, const std::wstring& text) {
  m_tips[tip]->SetText(text.c_str());
  m_tips[tip]->SetVisible(true);
  m_busy = false;
  m_button->SetEnabled(true);
}

void CRegisterWindowUI::HideTips() { account_login::HideShownTips(m_tips); }

void CRegisterWindowUI::DisablePhoneCode() {
  if (m_sendPhoneCode) m_sendPhoneCode->SetEnabled(false);
}

bool CRegisterWindowUI::ValidateField(int field) {
  const std::wstring text = m_edits[field]->GetInputText();
  switch (field) {
    case kNameField:
      switch (CheckAccountName(text)) {
        case EAccountNameCheck::kValid:
          return true;
        case EAccountNameCheck::kEmpty:
          ShowTip(kNameTip, Text(kNameEmptyText));
          return false;
        case EAccountNameCheck::kBadPhoneNumber:
          ShowTip(kNameTip, Text(kBadPhoneText));
          return false;
        case EAccountNameCheck::kBadEmailAddress:
          ShowTip(kNameTip, Text(kBadEmailText));
          return false;
      }
      return false;
    case kPasswordField:
      if (text.empty() || text.size() < kMinPasswordLength) {
        ShowTip(kPasswordTip, Text(text.empty() ? kPasswordEmptyText : kPasswordShortText));
        return false;
      }
      return true;
    case kConfirmField:
      if (text.empty()) {
        ShowTip(kConfirmTip, Text(kConfirmEmptyText));
        return false;
      }
      if (text != m_edits[kPasswordField]->GetInputText()) {
        ShowTip(kPasswordTip, Text(kDifferentText));
        ShowTip(kConfirmTip, Text(kDifferentText));
        return false;
      }
      return true;
    default:
      if (!text.empty()) return true;
      ShowTip(kServiceTip, Text(kCheckCodeEmptyText));
      return false;
  }
}

void CRegisterWindowUI::SubmitRegister() {
  HideTips();
  if (!ValidateField(kNameField)) return DisablePhoneCode();
  for (int field = kPasswordField; field < kFieldCount; ++field) {
    if (!ValidateField(field)) return;
  }
  m_button->SetEnabled(false);
  m_busy = true;
  if (!GetCloudUserService()->Register(m_edits[kNameField]->GetInputText(), m_edits[kPasswordField]->GetInputText(),
                                       m_edits[kCheckCodeField]->GetInputText(),
                                       MakeHttpDelegate(this, &CRegisterWindowUI::OnRegisterResult))) {
    ShowTip(kNetworkTip, Text(kNetworkText));
  }
}

bool CRegisterWindowUI::OnUserNameEvent(void* param) {
  if (static_cast<DuiLib::TEventUI*>(param)->Type != DuiLib::UIEVENT_KILLFOCUS) return true;
  HideTips();
  if (ValidateField(kNameField)) {
    GetCloudUserService()->CheckLoginNameExists(m_edits[kNameField]->GetInputText(),
                                                MakeHttpDelegate(this, &CRegisterWindowUI::OnLoginNameChecked));
  }
  return true;
}

bool CRegisterWindowUI::OnLoginNameChecked(void* param) {
  if (account_login::TransferFailed(param)) {
    ShowTip(kNetworkTip, Text(kNetworkText));
  } else if (!GetCloudUserService()->loginNameExists) {
    if (m_phoneCodeLayout) m_phoneCodeLayout->SetVisible(false);
    m_checkCodeLayout->SetVisible(true);
  } else {
    ShowTip(kNameTip, Text(kNameTakenText));
    DisablePhoneCode();
  }
  return true;
}

bool CRegisterWindowUI::OnRegisterResult(void* param) {
  CZVCloudUser& session = *GetCloudUserService();
  if (account_login::TransferFailed(param)) {
    ShowTip(kNetworkTip, Text(kNetworkText));
    return true;
  }
  const bool registered = session.registerOk;
  const std::wstring error = session.GetLastErrorMessage();
  RefreshCheckCode();
  if (!registered) {
    ShowTip(kServiceTip, error);
    return true;
  }
  for (CEditClearUI* edit : m_edits) account_login::ShowTipText(*edit);
  ShowSuccessTip();
  CStatistics::GetInstance()->ReportEvent(kRegisteredEvent);
  return true;
}

void CRegisterWindowUI::ShowSuccessTip() {
  m_successTip->SetVisible(true);
  m_busy = false;
  m_timerWindow = m_host->GetHostWindow();
  SetTimer(m_timerWindow, kRegisteredTimer, kPaneTimerDelayMs, m_host->GetTimerProcedure());
}
