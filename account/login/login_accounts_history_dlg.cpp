#include "account/login/login_accounts_history_dlg.h"

#include <array>
#include <string>

#include "account/login/skin_control.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace {

using account_login::RequireControl;

// Posted to itself by a delete click; the rows are rebuilt once that click is over.
constexpr UINT kRefillMessage = WM_APP + 0x112;

struct RowLook {
  const wchar_t* background;
  bool deleteShown;
  DWORD textColor;
};
constexpr RowLook kNormalLook{L"file='AboutMenu\\bk_lucency.png' corner='10,10,10,10'", false, 0xFF363636};
constexpr RowLook kHotLook{L"file='AboutMenu\\bk_item_hot.png' corner='10,10,10,10'", true, 0xFFFFFFFD};

bool Named(const DuiLib::TNotifyUI& msg, const wchar_t* name) {
  return msg.pSender && msg.pSender->GetName().CompareNoCase(name) == 0;
}

}  // namespace

void CLoginAccountsHistoryDlg::InitWindow() {
  m_layout = &RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"LoginAccountsHistory", L"Container");
}

void CLoginAccountsHistoryDlg::FillList(std::vector<SavedAccount> accounts) {
  auto& list = RequireControl<DuiLib::CListUI>(m_PaintManager, nullptr, L"HistoryList", L"List");
  list.RemoveAll();
  if (accounts.empty()) {
    ShowWindow(false, true);
    return;
  }
  for (const SavedAccount& account : accounts) {
    DuiLib::CControlUI* built = m_rowBuilder.IsLoaded()
                                    ? m_rowBuilder.Create(this, &m_PaintManager)
                                    : m_rowBuilder.Create(L"RightBar\\LoginAccountsHistoryKeyWord.xml", nullptr, this,
                                                          &m_PaintManager);
    if (!built || !built->GetInterface(L"Container")) {
      delete built;
      return;
    }
    auto& keyword = RequireControl<DuiLib::CLabelUI>(m_PaintManager, built, L"keyword", L"Label");
    keyword.SetText(account.name.c_str());
    keyword.SetToolTip(account.name.c_str());
    RequireControl<DuiLib::CControlUI>(m_PaintManager, built, L"delete", L"Button").OnNotify +=
        DuiLib::MakeDelegate(this, &CLoginAccountsHistoryDlg::OnDeleteClick);
    list.Add(built);
  }
  SetWindowPos(m_hWnd, nullptr, 0, 0, kWidth, kRowHeight * static_cast<int>(accounts.size()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLoginAccountsHistoryDlg::Notify(DuiLib::TNotifyUI& msg) {
  WindowImplBase::Notify(msg);
  const bool enter = msg.sType == L"mouseenter";
  const bool leave = msg.sType == L"mouseleave";
  const bool click = msg.sType == L"itemclick";
  bool traced = msg.sType == L"itemremove";
  if ((enter || leave) && Named(msg, L"AccountsListItemLayoutEx")) {
    ShowRowLook(*msg.pSender, enter);
    traced = true;
  } else if (click && Named(msg, L"AccountsListItem")) {
    accountChosen(&msg);
    traced = true;
  }
  if (traced) OutputDebugStringW((msg.sType.Str() + L"\t\t" + msg.pSender->GetName().Str() + L"\r\n").c_str());
}

void CLoginAccountsHistoryDlg::ShowRowLook(DuiLib::CControlUI& row, bool hot) {
  const RowLook& look = hot ? kHotLook : kNormalLook;
  row.SetBkImage(look.background);
  if (DuiLib::CControlUI* button = m_PaintManager.FindSubControlByName(&row, L"delete")) {
    button->SetVisible(look.deleteShown);
  }
  if (auto* keyword = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindSubControlByName(&row, L"keyword"))) {
    keyword->SetTextColor(look.textColor);
  }
}

bool CLoginAccountsHistoryDlg::OnDeleteClick(void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click" || !Named(*msg, L"delete")) return true;
  DuiLib::CControlUI* row = msg->pSender->GetParent();
  DuiLib::CControlUI* keyword = row ? m_PaintManager.FindSubControlByName(row, L"keyword") : nullptr;
  if (!keyword) return true;
  RemoveSavedAccount(keyword->GetText().Str(), L"", false, false, false);
  PostMessage(kRefillMessage);
  return true;
}

void CLoginAccountsHistoryDlg::RefillFromFile() {
  std::array<wchar_t, kSavedTextBuffer> name{};
  std::array<wchar_t, kSavedTextBuffer> password{};
  std::vector<SavedAccount> accounts;
  if (ReadAccountFile(name.data(), password.data(), accounts)) {
    FillList(std::move(accounts));
    return;
  }
  ShowWindow(false, true);
  listEmptied(nullptr);
}

LRESULT CLoginAccountsHistoryDlg::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) {
  handled = message == kRefillMessage;
  if (handled) RefillFromFile();
  return 0;
}

LRESULT CLoginAccountsHistoryDlg::OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  LRESULT result = WindowImplBase::OnKillFocus(message, wParam, lParam, handled);
  if (!focusLost.IsEmpty()) focusLost(nullptr);
  return result;
}
