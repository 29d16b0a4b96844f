// The group explorer's notification table: which notification from which
// control does what, and the small handlers that live in the panel.
#include <algorithm>
#include <iterator>
#include <cwctype>
#include <vector>

#include "account/login/change_password_window_ui.h"
#include "account/login/get_back_pwd_window_ui.h"
#include "account/login/login_window_ui.h"
#include "account/login/register_window_ui.h"
#include "account/store/saved_accounts.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "app/services/explorer_neighbours.h"
#include "core/events/event_bus.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/message_queue.h"
#include "resource/explorer/card_order.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/local_import_run.h"

namespace {

constexpr int32_t kRefreshEvent = 1006;
constexpr int kRegisterPage = 9;

bool SameName(const DuiLib::CDuiString& a, const wchar_t* b) { return wcscasecmp(a.GetData(), b) == 0; }

template <typename Pane>
Pane* PaneNamed(DuiLib::CPaintManagerUI& manager, const wchar_t* name) {
  return dynamic_cast<Pane*>(manager.FindControl(name));
}

}  // namespace

struct CGroupExplorerUI::SNotifyRow {
  const wchar_t* type;
  std::vector<const wchar_t*> names;
  void (CGroupExplorerUI::*handle)(DuiLib::TNotifyUI& msg);
};

const std::vector<CGroupExplorerUI::SNotifyRow>& CGroupExplorerUI::NotifyRows() {
  using G = CGroupExplorerUI;
  static const std::vector<SNotifyRow> rows = {
      {L"click", {L"folderSearchBack"}, &G::OnFolderSearchBack},
      {L"click",
       {L"refresh", L"experimentobjectcontent_refresh", L"pptbackgroundcontent_refresh",
        L"schoollib_pptbackgroundcontent_refresh", L"newwordcontent_refresh"},
       &G::OnRefreshClick},
      {L"click", {L"search_refresh"}, &G::OnSearchRefreshClick},
      {L"textchanged",
       {L"searchEdit", L"username", L"password", L"registerusername", L"registerpassword", L"registerconfirmpassword",
        L"checkcode", L"oldpassword", L"newpassword", L"newconfirmpassword", L"getbackpwdconfirmpassword",
        L"getbackpwdpassword", L"getbackpwdaccount", L"getbackpwdcheckcode", L"getbackpwdstep2checkcode"},
       &G::OnAccountFieldChanged},
      {L"tabswitch",
       {L"username", L"password", L"registerusername", L"registerpassword", L"registerconfirmpassword", L"checkcode",
        L"oldpassword", L"newpassword", L"newconfirmpassword"},
       &G::ForwardTabSwitch},
      {L"click", {L"close"}, &G::OnCloseClick},
      {L"mouseenter", {L"searchListItemLayout"}, &G::OnSearchHistoryRowEnter},
      {L"mouseleave", {L"searchListItemLayout"}, &G::OnSearchHistoryRowLeave},
      {L"rclick", {L"CloudItem"}, &G::ShowCloudCardMenu},
      {L"rclick", {L"LocalItem"}, &G::ShowLocalCardMenu},
      {L"click", {L"ImportBtn"}, &G::OnImportClick},
      {L"click", {L"CancelBtn"}, &G::OnCancelImportClick},
      {L"click", {L"SearchWndClose"}, &G::OnSearchWindowClose},
      {L"click", {L"ClearButton"}, &G::OnClearButtonClick},
      {L"itemclick", {L"searchListItem"}, &G::OnSearchHistoryRowClick},
      {L"click", {L"LoginBtn"}, &G::OnLoginClick},
      {L"click", {L"DirectionIconDownBtn"}, &G::OnDropDownClick},
      {L"click", {L"DirectionIconUpBtn"}, &G::OnDropUpClick},
      {L"click", {L"refreshcheckcode", L"refreshcheckcode_getbackpwd"}, &G::OnRefreshCheckCode},
      {L"click", {L"backlogin_getbackpwd", L"backlogin"}, &G::OnBackToLogin},
      {L"click", {L"RegisterBtn"}, &G::OnRegisterClick},
      {L"click", {L"ChangePasswordBtn"}, &G::OnChangePasswordClick},
      {L"click", {L"sentphonecode"}, &G::OnSendPhoneCode},
      {L"click", {L"changeEmail", L"GoRegister"}, &G::OnGoRegister},
      {L"click", {L"GetBackPwdStep1Btn", L"GetBackPwdStep2Btn", L"GetBackPwdStep3Btn"}, &G::OnRecoveryStep},
      {L"click", {L"forgetPassword"}, &G::OnForgetPassword},
      {L"click", {L"statementBtn"}, &G::OnStatementClick},
      {L"click", {L"btn_see_more"}, &G::OnSeeMore},
      {L"click", {L"btn_see_morevr"}, &G::OnSeeMoreVR},
      {L"click", {L"btn_sort_asc"}, &G::OnSortAscending},
      {L"click", {L"btn_sort_desc"}, &G::OnSortDescending},
      {L"selectchanged", {L"HouseType"}, &G::OnHouseType},
      {L"selectchanged", {L"HomeFurnishing"}, &G::OnHomeFurnishing},
  };
  return rows;
}

void CGroupExplorerUI::Notify(DuiLib::TNotifyUI& msg) {
  CResourceExplorerUI::Notify(msg);
  if (!msg.pSender) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  for (const SNotifyRow& row : NotifyRows()) {
    if (msg.sType != row.type) continue;
    if (std::none_of(row.names.begin(), row.names.end(), [&](const wchar_t* n) { return SameName(name, n); })) {
      continue;
    }
    OutputDebugStringW((msg.sType + L"\t\t" + name + L"\r\n").GetData());
    (this->*row.handle)(msg);
  }
}

void CGroupExplorerUI::OnRefreshClick(DuiLib::TNotifyUI&) {
  if (m_pResless) m_pResless->SetVisible(false);
  BroadcastEvent(kRefreshEvent, 0, 0);
}

void CGroupExplorerUI::OnSearchRefreshClick(DuiLib::TNotifyUI&) { BroadcastEvent(kRefreshEvent, 1, 0); }

void CGroupExplorerUI::OnAccountFieldChanged(DuiLib::TNotifyUI& msg) {
  auto* edit = dynamic_cast<CEditClearUI*>(msg.pSender);
  if (!edit) return;
  edit->UpdateClearButton();
  if (edit->GetName() != L"username") return;
  auto* password = dynamic_cast<CEditClearUI*>(Find(L"password"));
  if (!password) return;
  password->SetText(L"");
  wchar_t firstName[kSavedTextBuffer] = {};
  wchar_t firstPassword[kSavedTextBuffer] = {};
  std::vector<SavedAccount> accounts;
  if (!ReadAccountFile(firstName, firstPassword, accounts)) return;
  const std::wstring typed = edit->GetInputText();
  for (const SavedAccount& account : accounts) {
    if (account.name == typed && account.savePassword && !account.password.empty()) {
      password->SetText(account.password.c_str());
      break;
    }
  }
}

void CGroupExplorerUI::ForwardTabSwitch(DuiLib::TNotifyUI& msg) {
  if (auto* login = PaneNamed<CLoginWindowUI>(m_PaintManager, L"loginLayout")) login->SwitchEditFocus(msg.pSender);
  if (auto* form = PaneNamed<CRegisterWindowUI>(m_PaintManager, L"registerLayout")) form->FocusNextEdit(msg.pSender);
  if (auto* form = PaneNamed<CChangePasswordWindowUI>(m_PaintManager, L"changePasswordLayout")) {
    form->FocusNextEdit(msg.pSender);
  }
}

void CGroupExplorerUI::OnCloseClick(DuiLib::TNotifyUI& msg) {
  ICoursePackingState& packing = CoursePackingStateSlot::Get();
  if (packing.Exists()) packing.SetStateCode(0);
  if (m_pListBar) {
    m_pListBar->MarkCurrentItem(false);
    m_pListBar->ResetSearchButtons();
  }
  GiveTheHostTheForeground();
  closeListeners(&msg);
}

void CGroupExplorerUI::OnSearchWindowClose(DuiLib::TNotifyUI& msg) {
  GiveTheHostTheForeground();
  closeListeners(&msg);
  SetTopVisible(true);
  RefreshListBar();
}

void CGroupExplorerUI::OnClearButtonClick(DuiLib::TNotifyUI& msg) {
  auto* edit = reinterpret_cast<CEditClearUI*>(msg.pSender->GetTag());
  if (!edit) return;
  edit->SetText(L"");
  edit->HideClearButton();
  edit->SetFocus();
  if (edit->GetName() == L"username") {
    if (DuiLib::CControlUI* password = Find(L"password")) password->SetText(L"");
  }
}

void CGroupExplorerUI::OnLoginClick(DuiLib::TNotifyUI&) { LoginWithThePanesFields(); }

void CGroupExplorerUI::LoginWithThePanesFields() {
  if (auto* login = PaneNamed<CLoginWindowUI>(m_PaintManager, L"loginLayout")) login->Login();
}

void CGroupExplorerUI::OnRefreshCheckCode(DuiLib::TNotifyUI&) {
  if (CurrentPage() == kRegisterPage) {
    if (auto* form = PaneNamed<CRegisterWindowUI>(m_PaintManager, L"registerLayout")) form->RefreshCheckCode();
  } else if (CurrentPage() == kRecoveryPage) {
    if (auto* form = PaneNamed<CGetBackPwdWindowUI>(m_PaintManager, L"getBackPwdLayout")) form->RefreshCheckCode();
  }
}

void CGroupExplorerUI::OnBackToLogin(DuiLib::TNotifyUI&) { ShowLoginLayout(0); }

void CGroupExplorerUI::OnRegisterClick(DuiLib::TNotifyUI&) {
  if (auto* form = PaneNamed<CRegisterWindowUI>(m_PaintManager, L"registerLayout")) form->SubmitRegister();
}

void CGroupExplorerUI::OnChangePasswordClick(DuiLib::TNotifyUI&) {
  if (auto* form = PaneNamed<CChangePasswordWindowUI>(m_PaintManager, L"changePasswordLayout")) {
    form->SubmitChangePassword();
  }
}

void CGroupExplorerUI::OnSendPhoneCode(DuiLib::TNotifyUI&) {
  if (auto* form = PaneNamed<CGetBackPwdWindowUI>(m_PaintManager, L"getBackPwdLayout")) form->SendResetCode();
}

void CGroupExplorerUI::OnGoRegister(DuiLib::TNotifyUI&) { ShowLayout(EExplorerLayout::kRegister); }

void CGroupExplorerUI::OnRecoveryStep(DuiLib::TNotifyUI& msg) {
  if (auto* form = PaneNamed<CGetBackPwdWindowUI>(m_PaintManager, L"getBackPwdLayout")) form->OnStepButton(msg.pSender);
}

void CGroupExplorerUI::OnForgetPassword(DuiLib::TNotifyUI&) { ShowLayout(EExplorerLayout::kGetBackPwd); }

void CGroupExplorerUI::OnSeeMore(DuiLib::TNotifyUI&) {
  static const int kCategoryWindows[] = {1, 6, 7, 18, 152, 157, 158, 161, 166};
  static const int kAssetWindows[] = {13, 164, -1};
  ISeeMoreWindows& windows = SeeMoreWindowsSlot::Get();
  const auto in = [this](const auto& list) {
    return std::find(std::begin(list), std::end(list), m_currentCategory) != std::end(list);
  };
  if (in(kCategoryWindows)) {
    windows.ShowSeeMore(m_currentCategory);
  } else if (in(kAssetWindows)) {
    windows.ShowSeeMoreAssets(164);
  } else if (m_currentCategory == 10) {
    windows.ShowSeeMore3D();
  }
}

void CGroupExplorerUI::OnSeeMoreVR(DuiLib::TNotifyUI&) { SeeMoreWindowsSlot::Get().ShowSeeMoreVR(); }

void CGroupExplorerUI::OnSortAscending(DuiLib::TNotifyUI&) { SortCards(true); }

void CGroupExplorerUI::OnSortDescending(DuiLib::TNotifyUI&) { SortCards(false); }

void CGroupExplorerUI::SortCards(bool ascending) {
  ShowControl(L"btn_sort_desc", ascending);
  ShowControl(L"btn_sort_asc", !ascending);
  if (m_pContent) SortByUpdate(*m_pContent, ascending);
}

void CGroupExplorerUI::OnHouseType(DuiLib::TNotifyUI&) {
  if (auto* tab = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(L"VRResourceTab"))) tab->SelectItem(0);
}

void CGroupExplorerUI::OnHomeFurnishing(DuiLib::TNotifyUI&) {
  if (auto* tab = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(L"VRResourceTab"))) tab->SelectItem(1);
}

void CGroupExplorerUI::OnImportClick(DuiLib::TNotifyUI&) { ::PostMessage(m_hWnd, kOpenImportDialogMessage, 0, 0); }

void CGroupExplorerUI::OnCancelImportClick(DuiLib::TNotifyUI&) { StopImport(); }
