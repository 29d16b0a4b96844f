// The class list that drops from the account pop-up: one row per class of
// the session ("grade class", the class id as the row's data) and a last row
// for teaching without a class. A click makes the row the session's current
// class (or free-teaching mode for the last row) and reports its text; losing
// the focus is reported too, so the pop-up can fold the list away. The search
// windows reuse the row handling. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CListUI;
}

inline constexpr int kClassRowHeight = 32;
inline constexpr int kClassListWidth = 115;

class UserDeptListDlg : public DuiLib::WindowImplBase {
 public:
  // Fills the rows from the session's class list and reports the current class when it changed.
  void FillClasses();
  void OnRowLeave(DuiLib::CControlUI* row);
  void OnRowClick(DuiLib::CControlUI* row);
  int RowCount() const;

  std::function<void()> focusLost;
  std::function<bool(const std::wstring&)> classChosen;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"UserDeptListDlg"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"UserRelogin\\UserDeptList.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  void OnRowEnter(DuiLib::TNotifyUI& msg);
  void OnRowLeft(DuiLib::TNotifyUI& msg) { OnRowLeave(msg.pSender); }
  void OnRowClicked(DuiLib::TNotifyUI& msg) { OnRowClick(msg.pSender); }
  DuiLib::CControlUI* AddRow(const std::wstring& text, const std::wstring& classId);
  std::wstring RowText(DuiLib::CControlUI* row);
  void Report(const std::wstring& text);

  DuiLib::CControlUI* m_history = nullptr;
  DuiLib::CListUI* m_list = nullptr;
  DuiLib::CDialogBuilder m_rowBuilder;
  std::wstring m_reported;
};
