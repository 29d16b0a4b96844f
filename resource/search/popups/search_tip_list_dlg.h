// The platform list under the search page's selector: the resource platform
// and the web search, each a button that lights up while hovered. A click
// fires the entry-chosen event; the owner closes the list.
#pragma once

#include "resource/search/popups/search_popup_dlg.h"

class CSearchTipListDlg : public CSearchPopupDlg {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"SearchTipListDlg"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\SearchTipListDlg.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  bool OnButtonEvent(void* param);
};
