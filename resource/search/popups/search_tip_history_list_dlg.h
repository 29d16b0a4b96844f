// The history drop-down under the search page's keyword edit: the stored
// keywords with their days, each with a delete button while hovered, and
// buttons that clear the history or close the list. It reads and rewrites
// the same file as the page (CSearchHistoryStore); a list left empty deletes
// the file and hides itself. A click on a row fires the entry-chosen event.
#pragma once

#include <string>

#include "resource/search/popups/search_popup_dlg.h"
#include "resource/search/search_history_store.h"

class CSearchTipHistoryListDlg : public CSearchPopupDlg {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kRowHeight = 25;
  static constexpr int kFrameHeight = 70;

  CSearchTipHistoryListDlg();
  // Fills the list from the file and sizes the window; an empty history deletes the file and hides the list.
  void LoadHistory();
  void RemoveKeyword(const std::wstring& keyword);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"SearchTipHistoryListDlg"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\SearchTipHistoryListDlg.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  virtual bool OnDeleteClick(void* param);

 private:
  CSearchHistoryStore m_history;
};
