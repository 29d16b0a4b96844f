// The group explorer's side of the account panes: the service statement in
// place of the register pane, and the drop-down of saved accounts under the
// login pane's name field.
#include <vector>

#include "account/login/login_accounts_history_dlg.h"
#include "account/store/saved_accounts.h"
#include "app/controls/edit_clear_ui.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/win/window.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/listbar/measure_text.h"

namespace {

constexpr const wchar_t* kStatementSkin = L"RightBar\\Statement.xml";
constexpr int kStatementTitle = 9801;

std::vector<SavedAccount> SavedAccounts() {
  wchar_t firstName[kSavedTextBuffer] = {};
  wchar_t firstPassword[kSavedTextBuffer] = {};
  std::vector<SavedAccount> accounts;
  ReadAccountFile(firstName, firstPassword, accounts);
  return accounts;
}

}  // namespace

void CGroupExplorerUI::ShowStatement() {
  SetTitle(DuiLib::CLanguage::GetText(kStatementTitle));
  DuiLib::CControlUI* statement = Build(kStatementSkin);
  auto* container = dynamic_cast<DuiLib::CContainerUI*>(Find(L"registercontent"));
  if (!statement || !container) {
    delete statement;
    return;
  }
  container->RemoveAll();
  container->Add(statement);
  if (auto* text = dynamic_cast<DuiLib::CLabelUI*>(Find(L"statementText"))) {
    RECT box{0, 0, 340, 25};
    MeasureText(text, m_PaintManager.GetPaintDC(), text->GetFont(), box, text->GetText().GetData());
    text->SetFixedHeight(box.bottom - box.top);
  }
}

void CGroupExplorerUI::OnStatementClick(DuiLib::TNotifyUI&) { ShowStatement(); }

void CGroupExplorerUI::OnFolderSearchBack(DuiLib::TNotifyUI&) {
  if (auto* tab = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(L"localSearchTab"))) tab->SelectItem(0);
  if (DuiLib::CControlUI* header = Find(L"localSearchHeader")) header->SetVisible(true);
}

void CGroupExplorerUI::ShowSavedAccountsDropDown() {
  const std::vector<SavedAccount> accounts = SavedAccounts();
  DuiLib::CControlUI* username = Find(L"username");
  if (accounts.empty() || !username) return;
  ShowControl(L"DirectionIconDownBtn", false);
  ShowControl(L"DirectionIconUpBtn", true);
  if (!m_savedAccounts.GetHWND() &&
      !m_savedAccounts.Create(m_hWnd, L"LoginAccountsHistoryDlg", WS_POPUP, WS_EX_TOOLWINDOW)) {
    return;
  }
  if (!m_savedAccountsWired) {
    m_savedAccountsWired = true;
    m_savedAccounts.focusLost += DuiLib::MakeDelegate(this, &CGroupExplorerUI::OnSavedAccountsClosed);
    m_savedAccounts.accountChosen += DuiLib::MakeDelegate(this, &CGroupExplorerUI::OnSavedAccountChosen);
    m_savedAccounts.listEmptied += DuiLib::MakeDelegate(this, &CGroupExplorerUI::OnSavedAccountsEmptied);
  }
  RECT panel{};
  ::GetWindowRect(m_hWnd, &panel);
  const RECT field = username->GetPos();
  ::SetWindowPos(m_savedAccounts.GetHWND(), nullptr, panel.left + field.left - 46, panel.top + field.bottom + 7,
                 CLoginAccountsHistoryDlg::kWidth,
                 CLoginAccountsHistoryDlg::kRowHeight * static_cast<int>(accounts.size()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  m_savedAccounts.ShowWindow(true, false);
  m_savedAccounts.FillList(accounts);
  username->SetAttribute(L"clearimagepadding", L"0,40,0,0");
  m_savedAccountsShown = true;
}

void CGroupExplorerUI::HideSavedAccountsDropDown() {
  ShowControl(L"DirectionIconDownBtn", true);
  ShowControl(L"DirectionIconUpBtn", false);
  if (DuiLib::CControlUI* username = Find(L"username")) username->SetAttribute(L"clearimagepadding", L"0,40,0,0");
  if (m_savedAccounts.GetHWND()) m_savedAccounts.ShowWindow(false, false);
  m_savedAccountsShown = false;
}

void CGroupExplorerUI::OnDropDownClick(DuiLib::TNotifyUI&) {
  if (!m_savedAccountsShown) ShowSavedAccountsDropDown();
}

void CGroupExplorerUI::OnDropUpClick(DuiLib::TNotifyUI&) {
  if (m_savedAccountsShown) HideSavedAccountsDropDown();
}

// Losing the focus to one of the two arrows leaves the closing to the arrow's own click.
bool CGroupExplorerUI::OnSavedAccountsClosed(void*) {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(m_hWnd, &cursor);
  if (DuiLib::CControlUI* under = m_PaintManager.FindControl(cursor)) {
    const DuiLib::CDuiString name = under->GetName();
    if (name == L"DirectionIconDownBtn" || name == L"DirectionIconUpBtn") return true;
  }
  const bool anyLeft = !SavedAccounts().empty();
  HideSavedAccountsDropDown();
  if (!anyLeft) ShowControl(L"DirectionIconDownBtn", false);
  return true;
}

bool CGroupExplorerUI::OnSavedAccountChosen(void* param) {
  auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
  auto* row = notice ? dynamic_cast<DuiLib::CContainerUI*>(notice->pSender) : nullptr;
  DuiLib::CControlUI* keyword = row ? row->FindSubControl(L"keyword") : nullptr;
  auto* username = dynamic_cast<CEditClearUI*>(Find(L"username"));
  if (!keyword || !username) return true;
  const std::wstring name = keyword->GetText().Str();
  username->SetText(name.c_str());
  username->SetAttribute(L"textcolor", L"#FF4F4F4F");
  username->UpdateClearButton();
  auto* password = dynamic_cast<CEditClearUI*>(Find(L"password"));
  auto* savePassword = dynamic_cast<DuiLib::CCheckBoxUI*>(Find(L"SavePassword"));
  for (const SavedAccount& account : SavedAccounts()) {
    if (account.name != name) continue;
    const bool kept = account.savePassword && !account.password.empty();
    if (password) password->SetText(kept ? account.password.c_str() : L"");
    if (savePassword) savePassword->SetCheck(kept);
    break;
  }
  HideSavedAccountsDropDown();
  return true;
}

bool CGroupExplorerUI::OnSavedAccountsEmptied(void*) {
  if (DuiLib::CControlUI* username = Find(L"username")) username->SetAttribute(L"clearimagepadding", L"0,22,0,0");
  ShowControl(L"DirectionIconDownBtn", false);
  ShowControl(L"DirectionIconUpBtn", false);
  return true;
}
