#include "account/login/change_password_window_ui.h"

#include "account/account_panel_host.h"
#include "account/client/zv_cloud_user.h"
#include "account/login/login_name.h"
#include "account/login/pane_texts.h"
#include "account/login/skin_control.h"
#include "account/store/saved_accounts.h"
#include "app/controls/edit_clear_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/statistics/statistics.h"
#include "net/download_result.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"

namespace {

using account_login::kMinPasswordLength;
using account_login::RequireControl;
using account_login::Text;

constexpr int kOldEmptyText = 104000;
constexpr int kOldShortText = 104001;
constexpr int kNewEmptyText = 104002;
constexpr int kNewShortText = 104003;
constexpr int kConfirmEmptyText = 104004;
constexpr int kConfirmShortText = 104005;
constexpr int kDifferentText = 104006;
constexpr int kChangeNetworkText = 104007;
constexpr int kLoggedOutText = 104008;
constexpr int kReLoginNetworkText = 106004;
constexpr int32_t kChangeSentEvent = 1403;

constexpr const wchar_t* kEditNames[] = {L"oldpassword", L"newpassword", L"newconfirmpassword"};
constexpr const wchar_t* kTipNames[] = {L"error_tip_oldpassword", L"error_tip_newpassword",
                                        L"error_tip_newconfirmpassword", L"error_tip"};

// The empty and too-short texts of each password field.
struct SFieldTexts {
  int empty;
  int tooShort;
};
constexpr SFieldTexts kFieldTexts[] = {
    {kOldEmptyText, kOldShortText}, {kNewEmptyText, kNewShortText}, {kConfirmEmptyText, kConfirmShortText}};

}  // namespace

CChangePasswordWindowUI::~CChangePasswordWindowUI() {
  if (CZVCloudUser* session = GetCloudUserService()) {
    session->Listeners(kModifyPasswordListeners)
        .Remove(MakeHttpDelegate(this, &CChangePasswordWindowUI::OnModifyPasswordResult));
    session->Listeners(kPasswordLoginListeners).Remove(MakeHttpDelegate(this, &CChangePasswordWindowUI::OnReLoginResult));
  }
  if (m_timerWindow) KillTimer(m_timerWindow, kPasswordChangedTimer);
}

void CChangePasswordWindowUI::BindControls(IAccountPanelHost& host) {
  m_host = &host;
  DuiLib::CPaintManagerUI& manager = *m_pManager;
  for (int i = 0; i < 3; ++i) {
    m_edits[i] = &RequireControl<CEditClearUI>(manager, this, kEditNames[i], L"EditClear");
    m_edits[i]->SetHandleSpecialKeydown(true);
  }
  for (int i = 0; i < kTipCount; ++i) m_tips[i] = &RequireControl<DuiLib::CLabelUI>(manager, this, kTipNames[i], L"Label");
  m_button = &RequireControl<DuiLib::CButtonUI>(manager, this, L"ChangePasswordBtn", L"Button");
  m_successTip = &RequireControl<DuiLib::CControlUI>(manager, this, L"ChangePasswordTipLayout", L"Container");
}

void CChangePasswordWindowUI::ResetFields() {
  for (CEditClearUI* edit : m_edits) account_login::ShowTipText(*edit);
  HideTips();
}

void CChangePasswordWindowUI::FocusNextEdit(DuiLib::CControlUI* edit) {
  for (int i = 0; i < 3; ++i) {
    if (edit == m_edits[i]) return account_login::FocusWithAllSelected(*m_edits[(i + 1) % 3]);
  }
}

void CChangePasswordWindowUI::ShowTip(int tip, const std::wstring& text) {
  m_tips[tip]->SetText(text.c_str());
  m_tips[tip]->SetVisible(true);
  m_busy = false;
  m_button->SetEnabled(true);
}

void CChangePasswordWindowUI::HideTips() { account_login::HideShownTips(m_tips); }

bool CChangePasswordWindowUI::ValidateField(int field) {
  const std::wstring text = m_edits[field]->GetInputText();
  if (text.empty()) {
    ShowTip(field, Text(kFieldTexts[field].empty));
    return false;
  }
  if (text.size() < kMinPasswordLength) {
    ShowTip(field, Text(kFieldTexts[field].tooShort));
    return false;
  }
  if (field == kConfirmTip && text != m_edits[kNewTip]->GetInputText()) {
    ShowTip(kNewTip, Text(kDifferentText));
    ShowTip(kConfirmTip, Text(kDifferentText));
    return false;
  }
  return true;
}

void CChangePasswordWindowUI::SubmitChangePassword() {
  HideTips();
  CZVCloudUser& session = *GetCloudUserService();
  if (session.UserId() == 0) return ShowTip(kServiceTip, Text(kLoggedOutText));
  for (int field = 0; field < 3; ++field) {
    if (!ValidateField(field)) return;
  }
  m_button->SetEnabled(false);
  m_busy = true;
  if (session.ModifyPassword(m_edits[kOldTip]->GetInputText(), m_edits[kNewTip]->GetInputText(),
                             MakeHttpDelegate(this, &CChangePasswordWindowUI::OnModifyPasswordResult)) == 0) {
    ShowTip(kServiceTip, Text(kChangeNetworkText));
  }
  CStatistics::GetInstance()->ReportEvent(kChangeSentEvent);
}

bool CChangePasswordWindowUI::OnModifyPasswordResult(void* param) {
  CZVCloudUser& session = *GetCloudUserService();
  if (account_login::TransferFailed(param)) {
    ShowTip(kServiceTip, Text(kChangeNetworkText));
  } else if (session.modifyPasswordOk) {
    std::wstring name = session.GetUserName();
    if (name.empty()) name = session.GetNickName();
    // The account logs in again where it belongs; an account without one goes to the configured organisation.
    std::wstring org = session.GetAccountOrgName();
    const std::wstring savedName = SavedLoginName(name, org);
    if (org.empty()) org = GetAppSettings()->ReadString(setting::kUserCenterOrg);
    const std::wstring password = m_edits[kNewTip]->GetInputText();
    if (!session.Login(name, password, org, MakeHttpDelegate(this, &CChangePasswordWindowUI::OnReLoginResult))) {
      ShowTip(kServiceTip, Text(kReLoginNetworkText));
    }
    UpdateSavedPassword(savedName, password);
  } else {
    ShowTip(kServiceTip, session.GetLastErrorMessage());
  }
  m_busy = false;
  return true;
}

bool CChangePasswordWindowUI::OnReLoginResult(void* param) {
  CZVCloudUser& session = *GetCloudUserService();
  if (account_login::TransferFailed(param)) {
    ShowTip(kServiceTip, Text(kReLoginNetworkText));
  } else if (session.IsClassInfoReady()) {
    for (CEditClearUI* edit : m_edits) account_login::ShowTipText(*edit);
    m_successTip->SetVisible(true);
    m_timerWindow = m_host->GetHostWindow();
    SetTimer(m_timerWindow, kPasswordChangedTimer, kPaneTimerDelayMs, m_host->GetTimerProcedure());
  } else if (!session.GetLastErrorMessage().empty()) {
    ShowTip(kServiceTip, session.GetLastErrorMessage());
  }
  return true;
}
