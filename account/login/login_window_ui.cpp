#include "account/login/login_window_ui.h"

#include <array>
#include <vector>

#include "account/account_panel_host.h"
#include "account/client/reply_tickets.h"
#include "account/client/zv_cloud_user.h"
#include "account/login/login_name.h"
#include "account/login/login_settings.h"
#include "account/login/outside_login_addresses.h"
#include "account/login/pane_texts.h"
#include "account/login/skin_control.h"
#include "account/login/third_party_login_ui.h"
#include "account/services/config_command_manager.h"
#include "app/services/kyr_player.h"
#include "account/store/saved_accounts.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/toast.h"
#include "app/services/presentation_id.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/cloud_request_list.h"
#include "cloud/statistics/statistics.h"
#include "cloud/tree/chapter_tree.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/events/http_delegate.h"
#include "core/qr/connection_qr_code.h"
#include "core/sibling/bluetooth_radio_keeper.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/screen.h"

namespace {

using account_login::RequireControl;
using account_login::ShowTipText;
using account_login::Text;

constexpr int kNameMissingText = 106000;
constexpr int kPasswordMissingText = 106001;
constexpr int kWelcomeText = 106002;
constexpr int kWelcomeMeasureText = 106003;
constexpr int kNetworkFailureText = 106004;
// The welcome texts are cut to what the label's buffer held.
constexpr size_t kMaxWelcomeLength = 259;
constexpr int kWelcomeBoxWidth = 600;
constexpr int kChapterPort = 80;
constexpr int kIdleCaption = 106005;
constexpr int kBusyCaption = 106006;
constexpr int kHandoverWhileLoggedInText = 106007;
constexpr int kHandoverUnusableText = 106008;
constexpr int32_t kPasswordLoginEvent = 1401;
constexpr uint32_t kQrDarkColour = 0xFF000000;
constexpr int32_t kPhoneLinkEvents[] = {event_id::kBluetoothRadioChanged, event_id::kPresentationIdChanged};

constexpr int kOutsideNotReadyText = 123000;
constexpr DWORD kToastMs = 2000;

struct SOutsideButton {
  const wchar_t* name;
  int provider;
};
constexpr SOutsideButton kOutsideButtons[] = {{L"weiboLoginBtn", kWeibo},
                                              {L"qqLoginBtn", kQq},
                                              {L"zvLoginBtn", kMakerAccount},
                                              {L"weixinLoginBtn", kWeChat},
                                              {L"syLoginBtn", kRegionalPlatform}};

// Screens up to this height get the small code, so the pane still fits.
constexpr LONG kSmallScreenHeight = 768;
struct SQrLayout {
  int containerHeight;
  int imageWidth;
  int topPadding;
};
constexpr SQrLayout kTallScreenQr{250, 250, 36};
constexpr SQrLayout kSmallScreenQr{200, 200, 16};

bool IsTrue(const std::wstring& value) { return wcscasecmp(value.c_str(), L"true") == 0; }

bool IsSelectChanged(void* param) {
  return static_cast<DuiLib::TNotifyUI*>(param)->sType == L"selectchanged";
}

// The language text with the user's name for its one "%s".
std::wstring WelcomeText(int id, const std::wstring& realName) {
  std::wstring text = DuiLib::CLanguage::Format(id, {realName}).Str();
  if (text.size() > kMaxWelcomeLength) text.resize(kMaxWelcomeLength);
  return text;
}

struct SSavedAccounts {
  bool read = false;
  std::vector<SavedAccount> list;
};

SSavedAccounts ReadSavedAccounts() {
  std::array<wchar_t, kSavedTextBuffer> name{}, password{};
  SSavedAccounts saved;
  saved.read = ReadAccountFile(name.data(), password.data(), saved.list) && !saved.list.empty();
  return saved;
}

}  // namespace

CLoginWindowUI::CLoginWindowUI() {
  CEventBus& bus = *CEventBus::GetInstance();
  for (int32_t id : kPhoneLinkEvents) bus.Subscribe(id, MakeEventDelegate(this, &CLoginWindowUI::OnPhoneLinkChanged));
  bus.Subscribe(event_id::kDisplayChanged, MakeEventDelegate(this, &CLoginWindowUI::OnDisplayChanged));
}

CLoginWindowUI::~CLoginWindowUI() {
  CEventBus& bus = *CEventBus::GetInstance();
  for (int32_t id : kPhoneLinkEvents) bus.Unsubscribe(id, MakeEventDelegate(this, &CLoginWindowUI::OnPhoneLinkChanged));
  bus.Unsubscribe(event_id::kDisplayChanged, MakeEventDelegate(this, &CLoginWindowUI::OnDisplayChanged));
  if (CZVCloudUser* session = GetCloudUserService()) {
    session->Listeners(kPasswordLoginListeners).Remove(MakeHttpDelegate(this, &CLoginWindowUI::OnLoginResult));
    session->Listeners(kPhoneLoginListeners).Remove(MakeHttpDelegate(this, &CLoginWindowUI::OnLoginResult));
  }
  ConfigCommandManager().RightsAnswered() -= this;
  WithdrawReplyTickets(this);
}

void CLoginWindowUI::Init() {
  CContainerUI::Init();
  DuiLib::CPaintManagerUI& manager = *m_pManager;
  m_nameEdit = &RequireControl<CEditClearUI>(manager, this, L"username", L"EditClear");
  m_passwordEdit = &RequireControl<CEditClearUI>(manager, this, L"password", L"EditClear");
  m_nameTip = &RequireControl<DuiLib::CLabelUI>(manager, this, L"error_tip_username", L"Label");
  m_passwordTip = &RequireControl<DuiLib::CLabelUI>(manager, this, L"error_tip_password", L"Label");
  m_networkTip = &RequireControl<DuiLib::CLabelUI>(manager, this, L"error_tip_net", L"Label");
  m_loginButton = &RequireControl<DuiLib::CButtonUI>(manager, this, L"LoginBtn", L"Button");
  m_savePassword = &RequireControl<DuiLib::CCheckBoxUI>(manager, this, L"SavePassword", L"CheckBox");
  m_autoLogin = &RequireControl<DuiLib::CCheckBoxUI>(manager, this, L"AutomaticLogin", L"CheckBox");
  m_arrow = &RequireControl<DuiLib::CControlUI>(manager, this, L"DirectionIconDownBtn", L"Button");
  m_welcome = &RequireControl<DuiLib::CLabelUI>(manager, this, L"LoginTip", L"Label");
  m_welcomeLayout = &RequireControl<DuiLib::CControlUI>(manager, this, L"LoginTipLayout", L"Container");
  m_nameEdit->SetHandleSpecialKeydown(true);
  m_passwordEdit->SetHandleSpecialKeydown(true);
  m_autoLogin->OnNotify += DuiLib::MakeDelegate(this, &CLoginWindowUI::OnAutoLoginChanged);
  m_savePassword->OnNotify += DuiLib::MakeDelegate(this, &CLoginWindowUI::OnSavePasswordChanged);
  LayoutQrCode();

  SSavedAccounts saved = ReadSavedAccounts();
  if (saved.read) {
    const SavedAccount& first = saved.list.front();
    ShowSavedAccount(first.name, first.password, first.savePassword);
    ShowAccountArrow(true);
  }
  if (IsTrue(GetAppSettings()->ReadString(setting::kAutoLogin))) m_autoLogin->SetCheck(true, false);
  for (const SOutsideButton& button : kOutsideButtons) {
    RequireControl<DuiLib::CButtonUI>(manager, this, button.name, L"Button").OnEvent +=
        DuiLib::MakeDelegate(this, &CLoginWindowUI::OnOutsideLoginButton);
  }
  CBluetoothRadioKeeper::GetInstance()->SetActive(true);
  RegenerateQrCode();
  ShowIdleButton();
}

void CLoginWindowUI::RegenerateQrCode() {
  SQrColors colors;
  colors.dark = kQrDarkColour;
  std::optional<std::string> png = MakeConnectionQrPng(colors, SystemConnectionInfo(GetPPTID(), 0));
  const std::wstring file = png ? m_qrFile.Replace(*png) : std::wstring();
  if (!png) m_qrFile.Remove();
  if (DuiLib::CControlUI* image = FindControlByName(L"QRCodeImage")) image->SetBkImage(file.c_str());
}

void CLoginWindowUI::LayoutQrCode() {
  if (!m_pManager) return;
  HMONITOR monitor = MonitorFromWindow(m_pManager->GetPaintWindow(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info;
  if (!GetMonitorInfo(monitor, &info)) return;
  const bool tall = info.rcMonitor.bottom - info.rcMonitor.top > kSmallScreenHeight;
  const SQrLayout& layout = tall ? kTallScreenQr : kSmallScreenQr;
  if (DuiLib::CControlUI* c = FindControlByName(L"qrcode_image_container")) c->SetFixedHeight(layout.containerHeight);
  if (DuiLib::CControlUI* c = FindControlByName(L"QRCodeImage")) c->SetFixedWidth(layout.imageWidth);
  if (DuiLib::CControlUI* c = FindControlByName(L"qrcode_top_padding")) c->SetFixedHeight(layout.topPadding);
}

DuiLib::CControlUI* CLoginWindowUI::FindControlByName(const wchar_t* name) {
  return m_pManager ? m_pManager->FindSubControlByName(this, name) : nullptr;
}

// Opens the provider's page once the browser and its components are ready.
bool CLoginWindowUI::OnOutsideLoginButton(void* param) {
  const auto& event = *static_cast<DuiLib::TEventUI*>(param);
  if (event.Type != DuiLib::UIEVENT_BUTTONDOWN || !event.pSender) return true;
  bool browserReady = false;
  if (KyrPlayerSlot::Get().GetUnzipStatus(browserReady, false) != kUnzipReady) {
    if (browserReady) ShowToast(Text(kOutsideNotReadyText).c_str(), true, kToastMs);
    return true;
  }
  for (const SOutsideButton& button : kOutsideButtons) {
    if (event.pSender->GetName() != button.name) continue;
    CThirdPartyLoginUI& window = *CThirdPartyLoginUI::GetInstance();
    if (!window.GetHWND()) window.Create(CEventBus::GetInstance()->MainWindow(), L"", WS_POPUP, 0);
    window.CenterWindow();
    window.StartLogin(button.provider);
    window.ShowWindow(true, true);
  }
  return true;
}

bool CLoginWindowUI::OnPhoneLinkChanged(SEventRecord*) {
  RegenerateQrCode();
  return true;
}

bool CLoginWindowUI::OnDisplayChanged(SEventRecord*) {
  LayoutQrCode();
  return true;
}

void CLoginWindowUI::ShowSavedAccount(const std::wstring& name, const std::wstring& password, bool shown) {
  if (shown) {
    m_nameEdit->SetText(name.c_str());
    m_passwordEdit->SetText(password.c_str());
    m_nameEdit->UpdateClearButton();
    m_passwordEdit->UpdateClearButton();
  } else {
    ShowTipText(*m_nameEdit);
    ShowTipText(*m_passwordEdit);
  }
  m_savePassword->SetCheck(shown, false);
}

void CLoginWindowUI::ShowAccountArrow(bool hasAccounts) {
  if (!hasAccounts) return;
  m_arrow->SetVisible(true);
  m_nameEdit->SetAttribute(L"clearimagepadding", L"0,40,0,0");
}

void CLoginWindowUI::Refresh() {
  SSavedAccounts saved = ReadSavedAccounts();
  if (saved.read) {
    const SavedAccount& first = saved.list.front();
    CZVCloudUser* session = GetCloudUserService();
    if (first.savePassword && session && first.name == session->GetUserName()) {
      ShowSavedAccount(first.name, first.password, true);
    }
    ShowAccountArrow(true);
  } else {
    ShowSavedAccount(L"", L"", false);
  }
  m_autoLogin->SetCheck(IsTrue(GetAppSettings()->ReadString(setting::kAutoLogin)), false);
  HideErrorTips();
}

bool CLoginWindowUI::Login() {
  HideErrorTips();
  const std::wstring name = m_nameEdit->GetInputText();
  const std::wstring password = m_passwordEdit->GetInputText();
  if (name.empty()) {
    ShowLoginError(kNameError, Text(kNameMissingText));
    return false;
  }
  if (password.empty()) {
    ShowLoginError(kPasswordError, Text(kPasswordMissingText));
    return false;
  }
  ShowBusyButton();
  m_selectionPending = false;
  m_loggingIn = true;
  SLoginName split = SplitLoginName(name);
  CZVCloudUser* session = GetCloudUserService();
  if (session && session->Login(split.loginName, password, split.orgName,
                                MakeHttpDelegate(this, &CLoginWindowUI::OnLoginResult))) {
    CStatistics::GetInstance()->ReportEvent(kPasswordLoginEvent);
    return true;
  }
  m_loggingIn = false;
  ShowIdleButton();
  return false;
}

// A hand-over the session does not take (a teacher is logged in, or the
// phone's data is unusable) gets no reply, so the pane says so itself.
int CLoginWindowUI::OnPhoneLogin(CByteStream* handover) {
  HideErrorTips();
  ShowBusyButton();
  m_selectionPending = false;
  CZVCloudUser& session = *GetCloudUserService();
  const bool loggedIn = session.UserId() != 0;
  const int result = session.MobileLogin(handover, MakeHttpDelegate(this, &CLoginWindowUI::OnLoginResult));
  if (loggedIn || result == 0) {
    const std::wstring text = Text(loggedIn ? kHandoverWhileLoggedInText : kHandoverUnusableText);
    m_networkTip->SetText(text.c_str());
    m_networkTip->SetToolTip(text.c_str());
    m_networkTip->SetVisible(true);
    ShowIdleButton();
  }
  return result;
}

bool CLoginWindowUI::OnLoginResult(void* param) {
  const auto* reply = static_cast<const CDownloadResult*>(param);
  if (reply && reply->code != 0) {
    ShowLoginError(kNetworkError, Text(kNetworkFailureText));
    return false;
  }
  CZVCloudUser& session = *GetCloudUserService();
  const std::wstring error = session.GetLastErrorMessage();
  if (session.IsClassInfoReady() && error.empty()) {
    IConfigCommandManager& rights = ConfigCommandManager();
    rights.RightsAnswered().Clear();
    rights.RightsAnswered() += DuiLib::MakeDelegate(this, &CLoginWindowUI::RequestUserChapter);
    rights.RequestIsAuth(session.GetUserName());
    return true;
  }
  if (!error.empty()) ShowLoginError(kPasswordError, error);
  return true;
}

bool CLoginWindowUI::RequestUserChapter(void*) {
  CZVCloudUser& session = *GetCloudUserService();
  const std::wstring error = session.GetLastErrorMessage();
  if (!session.IsClassInfoReady() || !error.empty()) {
    if (!error.empty()) ShowLoginError(kPasswordError, error);
    return true;
  }
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  void* ticket = IssueReplyTicket(this, [this](const CDownloadResult* reply) { return OnUserChapter(reply); });
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const std::wstring path = L"/v0.1/getChapter?account=" + std::to_wstring(session.UserId());
  const std::wstring host = GetAppSettings()->ReadString(setting::kChapterHost);
  if (!engine ||
      engine->AddTask(host, path, L"", L"GET", "", kChapterPort, TicketedCompletion(), none, none, true, false, 0,
                      ticket) == 0) {
    CompleteLogin();
  }
  return true;
}

bool CLoginWindowUI::OnUserChapter(const CDownloadResult* reply) {
  if (reply && reply->code == 0 && reply->data) {
    // The selection is applied by the host once the course tree of the saved book is loaded.
    if (auto selection = ParseSavedSelection(std::string(reply->data, reply->length))) {
      m_savedSelection = *selection;
      RequestNextSelectionLevel();
      return true;
    }
  }
  CompleteLogin();
  return true;
}

void CLoginWindowUI::CompleteLogin() {
  SaveAccount();
  GetAppSettings()->WriteString(setting::kAutoLogin, m_autoLogin->IsSelected() ? L"true" : L"false");
  m_loggingIn = false;
  ShowWelcome();
  ShowIdleButton();
  m_welcomeLayout->SetVisible(true);
  Invalidate();
  if (m_host) SetTimer(m_host->GetHostWindow(), kLoginCompletedTimer, kPaneTimerDelayMs, m_host->GetTimerProcedure());
}

// The password is kept only when the teacher asked for it; the fields go back
// to their tips otherwise.
void CLoginWindowUI::SaveAccount() {
  CZVCloudUser& session = *GetCloudUserService();
  const bool remember = m_savePassword->IsSelected();
  if (!remember) {
    ShowTipText(*m_nameEdit);
    ShowTipText(*m_passwordEdit);
  }
  const std::wstring name = session.GetUserName();
  const std::wstring password = session.GetAccountPassword();
  if (name.empty() || password.empty()) return;
  WriteAccountFile(SavedLoginName(name, session.GetAccountOrgName()), remember ? password : L"", remember,
                   m_autoLogin->IsSelected());
}

void CLoginWindowUI::ShowWelcome() {
  const std::wstring realName = GetCloudUserService()->GetRealName();
  m_welcome->SetText(WelcomeText(kWelcomeText, realName).c_str());
  const std::wstring measured = WelcomeText(kWelcomeMeasureText, realName);
  m_welcome->SetFixedWidth(account_login::MeasureTextWidth(*m_welcome, measured, kWelcomeBoxWidth));
}

void CLoginWindowUI::SwitchEditFocus(DuiLib::CControlUI* sender) {
  CEditClearUI* next = sender == m_nameEdit ? m_passwordEdit : sender == m_passwordEdit ? m_nameEdit : nullptr;
  if (!next) return;
  account_login::FocusWithAllSelected(*next);
}

void CLoginWindowUI::ShowLoginError(int kind, const std::wstring& text) {
  DuiLib::CLabelUI* tips[] = {m_nameTip, m_passwordTip, m_networkTip};
  if (kind >= 0 && kind < 3) {
    tips[kind]->SetText(text.c_str());
    tips[kind]->SetToolTip(text.c_str());
    tips[kind]->SetVisible(true);
  }
  if (kind == kNetworkError) TryOfflineLogin();
  m_loggingIn = false;
  ShowIdleButton();
}

void CLoginWindowUI::TryOfflineLogin() {
  CZVCloudUser& session = *GetCloudUserService();
  if (!session.RestoreUser()) return;
  WriteAccountFile(m_nameEdit->GetInputText(), m_savePassword->IsSelected() ? m_passwordEdit->GetInputText() : L"",
                   m_savePassword->IsSelected(), m_autoLogin->IsSelected());
  session.loginSource = 0;
  BroadcastEvent(kLoginAnnouncedEvent, 0, 1);
  m_loggingIn = false;
  if (m_host) {
    m_host->HideExplorers();
    m_host->RefreshListBar();
  }
}

void CLoginWindowUI::HideErrorTips() {
  DuiLib::CLabelUI* const tips[] = {m_nameTip, m_passwordTip, m_networkTip};
  account_login::HideShownTips(tips);
}

void CLoginWindowUI::ShowBusyButton() {
  m_loginButton->SetEnabled(false);
  m_loginButton->SetText(Text(kBusyCaption).c_str());
}

void CLoginWindowUI::ShowIdleButton() {
  m_loginButton->SetEnabled(true);
  m_loginButton->SetText(Text(kIdleCaption).c_str());
}

bool CLoginWindowUI::OnAutoLoginChanged(void* param) {
  if (!IsSelectChanged(param)) return true;
  if (m_autoLogin->IsSelected() && !m_savePassword->IsSelected()) m_savePassword->Selected(true);
  GetAppSettings()->WriteString(setting::kAutoLogin, m_autoLogin->IsSelected() ? L"true" : L"false");
  return true;
}

bool CLoginWindowUI::OnSavePasswordChanged(void* param) {
  if (!IsSelectChanged(param)) return true;
  if (!m_savePassword->IsSelected() && m_autoLogin->IsSelected()) m_autoLogin->Selected(false);
  return true;
}
