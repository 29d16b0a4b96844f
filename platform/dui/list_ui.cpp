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

void* CListBodyUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"ListBody" ? this : CVerticalLayoutUI::GetInterface(name);
}

void CListBodyUI::DoEvent(TEventUI& event) { m_pOwner->DoEvent(event); }

CListUI::CListUI() : m_pList(new CListBodyUI(this)) {
  CVerticalLayoutUI::AddAt(m_pList, 0);
  m_pList->EnableScrollBar(true);
}

void CListUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_SCROLLWHEEL && m_pList->ScrollByWheel(event)) return;
  CControlUI::DoEvent(event);
}

void* CListUI::GetInterface(const wchar_t* name) {
  std::wstring_view key = name;
  if (key == L"List") return this;
  if (key == L"IListOwner") return static_cast<IListOwnerUI*>(this);
  return CVerticalLayoutUI::GetInterface(name);
}

bool CListUI::AddAt(CControlUI* control, int index) {
  if (!m_pList->AddAt(control, index)) return false;
  if (IListItemUI* row = RowOf(control)) row->SetOwner(this);
  m_iCurSel = SelectionAfterInsert(m_iCurSel, index);
  RenumberRows(m_pList->Items());
  return true;
}

bool CListUI::RemoveAt(int index) {
  if (!m_pList->RemoveAt(index)) return false;
  m_iCurSel = SelectionAfterRemove(m_iCurSel, index);
  RenumberRows(m_pList->Items());
  return true;
}

void CListUI::RemoveAll() {
  m_iCurSel = -1;
  m_pList->RemoveAll();
}

bool CListUI::SelectItem(int index, bool takeFocus) {
  const int old = m_iCurSel;
  if (!SelectQuietly(index)) return false;
  if (index == old) return true;
  if (takeFocus && index >= 0) GetItemAt(index)->SetFocus();
  if (m_pManager) m_pManager->SendNotify(this, L"itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
  return true;
}

bool CListUI::SelectQuietly(int index) {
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
  }
  return true;
}

void CListUI::SetItemShowHtml(bool show) {
  m_ListInfo.bShowHtml = show;
  Invalidate();
}

void CListUI::EnsureVisible(int index) {
  CControlUI* row = GetItemAt(index);
  if (!row || IsUpdateNeeded() || m_pList->IsUpdateNeeded()) return;
  const RECT body = m_pList->GetPos();
  const RECT inset = m_pList->GetInset();
  const RECT inner{body.left + inset.left, body.top + inset.top, body.right - inset.right, body.bottom - inset.bottom};
  RECT pos = row->GetPos();
  if (pos.top < inner.top) SetScrollPos({0, GetScrollPos().cy - (inner.top - pos.top)});
  if (pos.bottom > inner.bottom) SetScrollPos({0, GetScrollPos().cy + (pos.bottom - inner.bottom)});
}

SIZE CListUI::EstimateSize(SIZE available) {
  SIZE size = CVerticalLayoutUI::EstimateSize(available);
  if (!m_bAutoHeight || size.cy > 0) return size;
  const RECT inset = GetInset();
  const RECT bodyInset = m_pList->GetInset();
  LONG height = inset.top + inset.bottom + bodyInset.top + bodyInset.bottom;
  int shown = 0;
  for (CControlUI* row : m_pList->Items()) {
    if (!row->IsVisible()) continue;
    const RECT padding = row->GetPadding();
    height += row->EstimateSize(available).cy + padding.top + padding.bottom;
    ++shown;
  }
  if (shown > 1) height += (shown - 1) * m_pList->GetChildPadding();
  size.cy = height;
  return size;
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
  } else if (key == L"autoheight") {
    m_bAutoHeight = ParseBool(value);
    NeedParentUpdate();
  } else if (key == L"vscrollbar" || key == L"childpadding") {
    m_pList->SetAttribute(name, value);
  } else {
    CVerticalLayoutUI::SetAttribute(name, value);
  }
}

}  // namespace DuiLib
