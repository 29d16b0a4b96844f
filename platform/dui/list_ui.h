// A scrolling column of rows (list elements) with one selected row; its
// "item..." attributes set the look all rows share. Selecting sends
// "itemselect" with the new index in wParam and the old in lParam. Rows that
// are not list elements may be added too; they are laid out but never selected.
#pragma once

#include "platform/dui/list_owner.h"
#include "platform/dui/vertical_layout_ui.h"

namespace DuiLib {

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
 public:
  CListUI();
  const wchar_t* GetClass() const override { return L"ListUI"; }
  void* GetInterface(const wchar_t* name) override;

  bool Add(CControlUI* control) override { return AddAt(control, GetCount()); }
  bool AddAt(CControlUI* control, int index) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  TListInfoUI* GetListInfo() override { return &m_ListInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  // -1 clears the selection; other indexes out of range are refused.
  bool SelectItem(int index, bool takeFocus = false) override;
  void SetItemShowHtml(bool show = true);
  void EnsureVisible(int index);
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoEvent(TEventUI& event) override { CVerticalLayoutUI::DoEvent(event); }

 private:
  TListInfoUI m_ListInfo;
  int m_iCurSel = -1;
};

}  // namespace DuiLib
