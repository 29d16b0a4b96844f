// A list: a scrolling column of rows (list elements) with one selected row;
// its "item..." attributes set the look all rows share. Selecting sends
// "itemselect" with the new index in wParam and the old in lParam. Rows that
// are not list elements may be added too; they are laid out but never selected.
//
// The rows live in the list's body (GetList), a vertical layout filling the
// list that owns the vertical scroll bar: code that follows the rows' area
// subscribes to the body's OnSize, and to its scroll bar's OnNotify, which
// hears "scroll" whenever the rows move. The body hands every event it gets
// to the list, so a list class sees its rows' unused events and the wheel in
// DoEvent. The list's own item, count and scroll calls speak of the body's.
// With "autoheight" a list without a fixed height is as high as its shown
// rows, so lists stacked in a column take the room they show and no more.
#pragma once

#include "platform/dui/list_owner.h"
#include "platform/dui/vertical_layout_ui.h"

namespace DuiLib {

class CListUI;

class CListBodyUI : public CVerticalLayoutUI {
 public:
  explicit CListBodyUI(CListUI* owner) : m_pOwner(owner) {}
  const wchar_t* GetClass() const override { return L"ListBodyUI"; }
  void* GetInterface(const wchar_t* name) override;
  void DoEvent(TEventUI& event) override;

 private:
  CListUI* m_pOwner;
};

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
 public:
  CListUI();
  const wchar_t* GetClass() const override { return L"ListUI"; }
  void* GetInterface(const wchar_t* name) override;
  CListBodyUI* GetList() const { return m_pList; }

  CControlUI* GetItemAt(int index) const { return m_pList->GetItemAt(index); }
  int GetItemIndex(CControlUI* control) const { return m_pList->GetItemIndex(control); }
  int GetCount() const { return m_pList->GetCount(); }
  bool Add(CControlUI* control) override { return AddAt(control, GetCount()); }
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override { return RemoveAt(GetItemIndex(control)); }
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  SIZE GetScrollPos() const { return m_pList->GetScrollPos(); }
  SIZE GetScrollRange() const { return m_pList->GetScrollRange(); }
  void SetScrollPos(SIZE pos) { m_pList->SetScrollPos(pos); }
  CScrollBarUI* GetVerticalScrollBar() const { return m_pList->GetVerticalScrollBar(); }
  void ScrollToTop() { m_pList->ScrollToTop(); }

  TListInfoUI* GetListInfo() override { return &m_ListInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  // -1 clears the selection; other indexes out of range are refused.
  bool SelectItem(int index, bool takeFocus = false) override;
  // The same without the "itemselect" notice: for a list that mirrors another's selection.
  bool SelectQuietly(int index);
  void SetItemShowHtml(bool show = true);
  void EnsureVisible(int index);
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  SIZE EstimateSize(SIZE available) override;
  // The wheel scrolls the body; what the list does not use goes to its parent.
  void DoEvent(TEventUI& event) override;

 private:
  CListBodyUI* m_pList;  // the list's one child
  TListInfoUI m_ListInfo;
  int m_iCurSel = -1;
  bool m_bAutoHeight = false;
};

}  // namespace DuiLib
