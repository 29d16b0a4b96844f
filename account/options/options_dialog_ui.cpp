#include "account/options/options_dialog_ui.h"

#include <iterator>

#include "account/login/skin_control.h"
#include "account/options/network_restriction.h"
#include "account/options/notify_routes.h"
#include "account/options/option_texts.h"
#include "account/options/option_ui_ex.h"
#include "account/options/shell_integration.h"
#include "account/options/startup_password.h"
#include "app/controls/message_box.h"
#include "app/settings/app_settings.h"
#include "app/settings/cloud_cache_root.h"
#include "app/settings/json_config.h"
#include "core/events/event_bus.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/layered_window.h"
#include "platform/win/window_placement.h"

namespace {

using Route = account_options::SNotifyRoute<COptionsDialogUI>;

constexpr int kNormalFont = 140000;
constexpr int kSelectedTabFont = 140100;
constexpr int kTibetanUnderTibetanFont = 141000;
constexpr int kTibetanUnderOtherFont = 161000;
constexpr int kTibetanBoxUnderOtherFont = 200000;
constexpr DWORD kSelectedTabColor = 0xff5b892f;
constexpr DWORD kTabColor = 0xff363636;
constexpr DWORD kLanguageAccentColor = 0xff76aa45;
constexpr DWORD kWhite = 0xffffffff;
constexpr int kTibetanIndex = 2;
constexpr int kChineseIndex = 0;
constexpr int kQuestionIcon = 4;

// The tab buttons in the order of the pages they select.
constexpr const wchar_t* kTabButtons[] = {L"setting_Advanced", L"setting_SavePath", L"setting_Individuation",
                                          L"setting_Convention", L"setting_UNOSwitch"};
constexpr int kIndividuationPage = 2;

// The host check boxes in the order of the hosts they choose.
constexpr const wchar_t* kHostBoxes[] = {L"chkPPTModeCom", L"chkPPTModeRedErezad", L"chkPPTModeMFCRedErezad"};

CAppSettings& Settings() { return *GetAppSettings(); }

}  // namespace

COptionsDialogUI* COptionsDialogUI::OpenOver(HWND frame) {
  auto* dialog = new COptionsDialogUI;
  if (!dialog->Create(frame, L"OptionsWindow", WS_POPUP | WS_VISIBLE, 0)) {
    delete dialog;
    return nullptr;
  }
  dialog->m_ownedByWindow = true;
  RECT rc{};
  GetWindowRect(frame, &rc);
  const LONG top = rc.top < 0 ? 0 : rc.top;
  const int inset = IsZoomed(frame) ? 6 : 3;
  MoveWindow(*dialog, rc.left + inset, top, rc.right - rc.left - 6, rc.bottom - top - 3, TRUE);
  return dialog;
}

template <class T>
T& COptionsDialogUI::Find(const wchar_t* name, const wchar_t* interfaceName) {
  return account_login::RequireControl<T>(m_PaintManager, nullptr, name, interfaceName);
}

DuiLib::CControlUI* COptionsDialogUI::CreateControl(const wchar_t* tag) { return CreateOptionControl(tag); }

void COptionsDialogUI::InitWindow() {
  // A dialog over the frame: the frame shows dimmed through the page around its box.
  orva::win::SetSeeThroughWhereBlended(GetHWND());
  Find<CListLabelElementUIEx>(L"item2", L"ListLabelElementEx")
      .SetTextFont(Settings().language == kTibetanIndex ? kTibetanUnderTibetanFont : kTibetanUnderOtherFont);
  InitTabs();
  Find<DuiLib::CCheckBoxUI>(L"chkOpenMode", L"CheckBox")
      .SetCheck(Settings().ReadString(L"Option", L"openMode", kOpenModeOwn) == kOpenModeOwn, false);
  InitDataFolder();
  const bool hasPassword = !ReadStartupPassword().empty();
  Find<DuiLib::CCheckBoxUI>(L"chkMakePassword", L"CheckBox").SetCheck(hasPassword, false);
  SetPasswordPageState(hasPassword ? 4 : 1);
  Find<DuiLib::CCheckBoxUI>(L"chkAutoRun", L"CheckBox")
      .SetCheck(Settings().ReadString(L"Option", L"autoRun", L"") == L"true", false);
  InitLanguageBox();
  InitNetworkRow();
  InitHostBoxes();
}

void COptionsDialogUI::InitTabs() {
  auto& first = Find<DuiLib::CLabelUI>(kTabButtons[0], L"Label");
  first.SetFont(kSelectedTabFont);
  first.SetTextColor(kSelectedTabColor);
  m_currentTab = first.GetName();
  if (Settings().language != kChineseIndex) return;
  for (const wchar_t* name : kTabButtons) Find<DuiLib::CLabelUI>(name, L"Label").SetTextPadding(RECT{25, 25, 0, 0});
}

void COptionsDialogUI::InitDataFolder() {
  m_dataRoot = CJsonConfig::GetInstance()->GetString(L"config", L"ZVCloudPath", L"");
  if (m_dataRoot.empty()) m_dataRoot = GetCloudCacheRoot();
  ShowDataFolder(m_dataRoot);
}

void COptionsDialogUI::InitLanguageBox() {
  auto& box = Find<DuiLib::CComboUI>(L"ComboLanguage", L"Combo");
  box.SetDropBoxAttributeList(L"inset=\"0,2,0,2\" bordersize=\"1\" bordercolor=\"#FF76AA45\"");
  DuiLib::TListInfoUI& info = *box.GetListInfo();
  info.dwHotTextColor = kWhite;
  info.dwHotBkColor = kLanguageAccentColor;
  info.dwSelectedBkColor = kWhite;
}

void COptionsDialogUI::InitNetworkRow() {
  DuiLib::CControlUI* button = m_PaintManager.FindControl(L"btnNetControl");
  m_netButton = button ? static_cast<DuiLib::CButtonUI*>(button->GetInterface(L"Button")) : nullptr;
  DuiLib::CControlUI* layout = m_PaintManager.FindControl(L"NetControlLayout");
  m_netLayout = layout ? static_cast<DuiLib::CHorizontalLayoutUI*>(layout->GetInterface(L"HorizontalLayout")) : nullptr;
  if (m_netLayout) m_netLayout->SetVisible(false);
  if (!m_netButton) return;
  m_netButton->SetEnabled(false);
  m_netButton->SetVisible(false);
  m_netButton->SetText(OptionText(kTextNetworkQuerying).c_str());
  INetworkRestriction* restriction = GetNetworkRestriction();
  if (!restriction) return;
  restriction->Subscribe([this](int state) { return OnNetControlState(state); });
  restriction->QueryRules();
}

void COptionsDialogUI::InitHostBoxes() {
  const int host = Settings().ReadInt(L"config", L"PPTMode", 0);
  if (auto* second = m_PaintManager.FindControl(kHostBoxes[2])) {
    second->SetVisible(Settings().ReadInt(L"config", L"LoSupportMode", 0) == 1);
  }
  if (host < 0 || host > 2) return;
  for (int i = 0; i < 3; ++i) {
    DuiLib::CControlUI* control = m_PaintManager.FindControl(kHostBoxes[i]);
    auto* box = control ? static_cast<DuiLib::CCheckBoxUI*>(control->GetInterface(L"CheckBox")) : nullptr;
    if (box) box->SetCheck(i == host, false);
  }
}

void COptionsDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  static constexpr Route kRoutes[] = {
      {L"click", L"btnClose", &COptionsDialogUI::CloseWithoutSaving},
      {L"click", L"btnCancel", &COptionsDialogUI::CloseWithoutSaving},
      {L"click", L"btnOK", &COptionsDialogUI::SaveOptions},
      {L"selectchanged", L"setting_Advanced", &COptionsDialogUI::SelectOptionTab},
      {L"selectchanged", L"setting_SavePath", &COptionsDialogUI::SelectOptionTab},
      {L"selectchanged", L"setting_Individuation", &COptionsDialogUI::SelectOptionTab},
      {L"selectchanged", L"setting_Convention", &COptionsDialogUI::SelectOptionTab},
      {L"selectchanged", L"setting_UNOSwitch", &COptionsDialogUI::SelectOptionTab},
      {L"click", L"ChangePath", &COptionsDialogUI::ChooseDataFolder},
      {L"click", L"OpenFolder", &COptionsDialogUI::OpenDataFolder},
      {L"killfocus", L"editPath", &COptionsDialogUI::CheckDataFolderText},
      {L"click", L"btnClearTemp", &COptionsDialogUI::ClearCacheAndLogs},
      {L"setfocus", L"password", &COptionsDialogUI::HideTip},
      {L"killfocus", L"password", &COptionsDialogUI::ShowTipWhenEmpty},
      {L"setfocus", L"retypePassword", &COptionsDialogUI::HideTip},
      {L"killfocus", L"retypePassword", &COptionsDialogUI::ShowTipWhenEmpty},
      {L"click", L"passwordOk", &COptionsDialogUI::OnSetPassword},
      {L"selectchanged", L"chkMakePassword", &COptionsDialogUI::OnMakePasswordChanged},
      {L"click", L"passwordModify", &COptionsDialogUI::OnModifyPassword},
      {L"click", L"passwordTip", &COptionsDialogUI::FocusFromTip},
      {L"click", L"retypePasswordTip", &COptionsDialogUI::FocusFromTip},
      {L"click", L"btnNetControl", &COptionsDialogUI::OnNetControlClick},
      {L"itemselect", L"ComboLanguage", &COptionsDialogUI::OnLanguageSelected},
      {L"killfocus", L"ComboLanguage", &COptionsDialogUI::OnLanguageSelected},
      {L"click", L"btn_skin", &COptionsDialogUI::Ignore},
      {L"dropdown", L"ComboLanguage", &COptionsDialogUI::Ignore},
  };
  account_options::RouteNotify<COptionsDialogUI>(*this, kRoutes, msg);
}

LRESULT COptionsDialogUI::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) {
  // Every way of closing passes here, Escape and the system close included.
  if (message == WM_DESTROY) {
    if (INetworkRestriction* restriction = GetNetworkRestriction()) restriction->ClearListeners();
  }
  handled = FALSE;
  return 0;
}

void COptionsDialogUI::CloseWithoutSaving(DuiLib::TNotifyUI&) { Close(1); }

void COptionsDialogUI::HighlightTabButton(const DuiLib::CDuiString& name) {
  if (name == m_currentTab) return;
  auto& chosen = Find<DuiLib::CLabelUI>(name, L"Label");
  chosen.SetFont(kSelectedTabFont);
  chosen.SetTextColor(kSelectedTabColor);
  auto& previous = Find<DuiLib::CLabelUI>(m_currentTab, L"Label");
  previous.SetFont(kNormalFont);
  previous.SetTextColor(kTabColor);
  m_currentTab = name;
}

void COptionsDialogUI::SelectOptionTab(DuiLib::TNotifyUI& msg) {
  const DuiLib::CDuiString name = msg.pSender->GetName();
  HighlightTabButton(name);
  for (int page = 0; page < static_cast<int>(std::size(kTabButtons)); ++page) {
    if (name != kTabButtons[page]) continue;
    Find<DuiLib::CTabLayoutUI>(L"OptionTab", L"TabLayout").SelectItem(page);
    if (page != kIndividuationPage) return;
    auto& box = Find<DuiLib::CComboUI>(L"ComboLanguage", L"Combo");
    const int stored = Settings().ReadInt(L"Option", L"languageItem", 0);
    box.SelectItem(stored < box.GetCount() ? stored : 0);
    m_languagePageShown = true;
    return;
  }
}

void COptionsDialogUI::OnLanguageSelected(DuiLib::TNotifyUI&) {
  auto& box = Find<DuiLib::CComboUI>(L"ComboLanguage", L"Combo");
  if (box.GetCurSel() == kTibetanIndex) {
    box.SetFont(Settings().language == kTibetanIndex ? kNormalFont : kTibetanBoxUnderOtherFont);
    box.SetTextPadding(RECT{8, 0, 0, 5});
  } else {
    box.SetFont(kNormalFont);
    box.SetTextPadding(RECT{8, 1, 1, 5});
  }
}

void COptionsDialogUI::SaveOptions(DuiLib::TNotifyUI&) {
  IShellIntegration* shell = GetShellIntegration();
  const bool own = Find<DuiLib::CCheckBoxUI>(L"chkOpenMode", L"CheckBox").GetCheck();
  if (shell) own ? shell->ApplyOwnFileAssociations() : shell->RestorePowerPointAssociations();
  Settings().WriteString(L"Option", L"openMode", own ? kOpenModeOwn : kOpenModePowerPoint);
  const std::wstring shown = Find<DuiLib::CEditUI>(L"editPath", L"Edit").GetText().Str();
  const size_t separator = shown.find_last_of(L'/');
  if (separator != std::wstring::npos && separator > 0) SetCloudCacheRoot(shown.substr(0, separator));
  SaveStartAtLogon();
  Settings().WriteString(L"Option", L"usePassword",
                         Find<DuiLib::CCheckBoxUI>(L"chkMakePassword", L"CheckBox").GetCheck() ? L"true" : L"false");
  SaveLanguage();
  SaveHost();
  Close(1);
}

void COptionsDialogUI::SaveStartAtLogon() {
  const bool start = Find<DuiLib::CCheckBoxUI>(L"chkAutoRun", L"CheckBox").GetCheck();
  if (IShellIntegration* shell = GetShellIntegration()) shell->SetStartAtLogon(start);
  Settings().WriteString(L"Option", L"autoRun", start ? L"true" : L"false");
}

void COptionsDialogUI::SaveLanguage() {
  if (!m_languagePageShown) return;
  const int chosen = Find<DuiLib::CComboUI>(L"ComboLanguage", L"Combo").GetCurSel();
  Settings().WriteInt(L"Option", L"languageItem", chosen);
  if (chosen == Settings().language) return;
  Settings().language = chosen;
  const UINT answer = ShowMessageBox(m_hWnd, OptionText(kTextLanguageBoxContent).c_str(),
                                     OptionText(kTextLanguageBoxTitle).c_str(),
                                     OptionText(kTextLanguageBoxButtons).c_str(), kQuestionIcon, 2, false);
  if (answer == 50) BroadcastEvent(kRestartForLanguageEvent, 0, 0);
}

void COptionsDialogUI::SaveHost() {
  int chosen = 2;
  for (int i = 0; i < 2; ++i) {
    DuiLib::CControlUI* control = m_PaintManager.FindControl(kHostBoxes[i]);
    auto* box = control ? static_cast<DuiLib::CCheckBoxUI*>(control->GetInterface(L"CheckBox")) : nullptr;
    if (box && box->GetCheck()) {
      chosen = i;
      break;
    }
  }
  if (chosen == Settings().ReadInt(L"config", L"PPTMode", 0)) return;
  if (CWnd* main = AfxGetMainWnd()) ::PostMessage(main->GetSafeHwnd(), WM_COMMAND, kSwitchHostCommand, chosen);
}

bool COptionsDialogUI::OnNetControlState(int state) {
  if (!m_netButton) return true;
  const int texts[] = {kTextNetworkUnknown, kTextNetworkOpen, kTextNetworkRestricted};
  if (state < kNetworkUnknown || state > kNetworkRestricted) return true;
  m_netButton->SetText(OptionText(texts[state]).c_str());
  if (state == kNetworkUnknown) return true;
  m_netButton->SetVisible(true);
  m_netButton->SetEnabled(true);
  if (m_netLayout) m_netLayout->SetVisible(true);
  return true;
}

void COptionsDialogUI::OnNetControlClick(DuiLib::TNotifyUI&) {
  INetworkRestriction* restriction = GetNetworkRestriction();
  if (!restriction) return;
  if (restriction->State() == kNetworkOpen) {
    restriction->AddRules();
  } else if (restriction->State() == kNetworkRestricted) {
    restriction->DeleteRules();
  }
}
