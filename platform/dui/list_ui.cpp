#include "platform/dui/list_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/list_row_state.h"
#include "platform/dui/paint_manager_ui.h"

namespace DuiLib {

namespace {

struct ColorAttribute {
  const wchar_t* name;
  DWORD TListInfoUI::*field;
};

const ColorAttribute kColorAttributes[] = {
    {L"itemtextcolor", &TListInfoUI::dwTextColor},
    {L"itembkcolor", &TListInfoUI::dwBkColor},
    {L"itemselectedtextcolor", &TListInfoUI::dwSelectedTextColor},
    {L"itemselectedbkcolor", &TListInfoUI::dwSelectedBkColor},
    {L"itemhottextcolor", &TListInfoUI::dwHotTextColor},
    {L"itemhotbkcolor", &TListInfoUI::dwHotBkColor},
    {L"itemdisabledtextcolor", &TListInfoUI::dwDisabledTextColor},
    {L"itemdisabledbkcolor", &TListInfoUI::dwDisabledBkColor},
};

}  // namespace

CListUI::CListUI() { EnableScrollBar(true); }

void* CListUI::GetInterface(const wchar_t* name) {
  std::wstring_view key = name;
  if (key == L"List") return this;
  if (key == L"IListOwner") return static_cast<IListOwnerUI*>(this);
  return CVerticalLayoutUI::GetInterface(name);
}

bool CListUI::AddAt(CControlUI* control, int index) {
  if (!CVerticalLayoutUI::AddAt(control, index)) return false;
  if (IListItemUI* row = RowOf(control)) row->SetOwner(this);
  m_iCurSel = SelectionAfterInsert(m_iCurSel, index);
  RenumberRows(m_items);
  return true;
}

bool CListUI::RemoveAt(int index) {
  if (!CVerticalLayoutUI::RemoveAt(index)) return false;
  m_iCurSel = SelectionAfterRemove(m_iCurSel, index);
  RenumberRows(m_items);
  return true;
}

void CListUI::RemoveAll() {
  m_iCurSel = -1;
  CVerticalLayoutUI::RemoveAll();
}

bool CListUI::SelectItem(int index, bool takeFocus) {
  if (index == m_iCurSel) return true;
  if (index >= GetCount() || index < -1) return false;
  IListItemUI* next = index >= 0 ? RowOf(GetItemAt(index)) : nullptr;
  if (index >= 0 && (!next || !GetItemAt(index)->IsEnabled())) return false;
  int old = m_iCurSel;
  if (IListItemUI* previous = RowOf(GetItemAt(old))) previous->Select(false);
  m_iCurSel = index;
  if (next) {
    next->Select(true);
    EnsureVisible(index);
    if (takeFocus) GetItemAt(index)->SetFocus();
  }
  if (m_pManager) m_pManager->SendNotify(this, L"itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
  return true;
}

void CListUI::SetItemShowHtml(bool show) {
  m_ListInfo.bShowHtml = show;
  Invalidate();
}

void CListUI::EnsureVisible(int index) {
  CControlUI* row = GetItemAt(index);
  if (!row || IsUpdateNeeded()) return;
  RECT inner{m_rcItem.left + m_rcInset.left, m_rcItem.top + m_rcInset.top, m_rcItem.right - m_rcInset.right,
             m_rcItem.bottom - m_rcInset.bottom};
  RECT pos = row->GetPos();
  if (pos.top < inner.top) SetScrollPos({0, GetScrollPos().cy - (inner.top - pos.top)});
  if (pos.bottom > inner.bottom) SetScrollPos({0, GetScrollPos().cy + (pos.bottom - inner.bottom)});
}

void CListUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  for (const ColorAttribute& attribute : kColorAttributes) {
    if (key == attribute.name) {
      if (auto c = ParseColor(value)) m_ListInfo.*attribute.field = *c;
      return Invalidate();
    }
  }
  if (key == L"itemfont") {
    if (auto n = ParseInt(value)) m_ListInfo.nFont = static_cast<int>(*n);
  } else if (key == L"itemtextpadding") {
    if (auto r = ParseRect(value)) m_ListInfo.rcTextPadding = *r;
  } else if (key == L"itemshowhtml") {
    SetItemShowHtml(ParseBool(value));
  } else {
    CVerticalLayoutUI::SetAttribute(name, value);
  }
}

}  // namespace DuiLib
