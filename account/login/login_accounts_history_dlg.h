// The drop-down under the login pane's name field listing the saved accounts,
// most recent first, one row per account with a delete button shown while the
// row is hovered. Its owner (the explorer's pop-out panel) creates the window,
// places, fills and shows it, and listens to three sources: a row was chosen,
// the window lost the focus, the last account was deleted.
//
// Everything runs on the window's thread. A row's delete button is handled
// while the toolkit is still delivering that button's click, so the list is
// rebuilt from a posted message once the click has unwound, never under it.
#pragma once

#include <vector>

#include "account/store/saved_accounts.h"
#include "platform/dui/delegate.h"
#include "platform/dui/window_impl_base.h"

class CLoginAccountsHistoryDlg : public DuiLib::WindowImplBase {
 public:
  static constexpr int kWidth = 362;
  static constexpr int kRowHeight = 40;

  void FillList(std::vector<SavedAccount> accounts);

  DuiLib::CEventSource focusLost;
  // Fired with the row's notice (TNotifyUI*).
  DuiLib::CEventSource accountChosen;
  DuiLib::CEventSource listEmptied;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"LoginAccountsHistoryDlg"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\LoginAccountsHistoryDlg.xml"; }
  void InitWindow() override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  virtual bool OnDeleteClick(void* param);

 private:
  void ShowRowLook(DuiLib::CControlUI& row, bool hot);
  void RefillFromFile();

  DuiLib::CDialogBuilder m_rowBuilder;
  DuiLib::CControlUI* m_layout = nullptr;
};
