#include "platform/dui/list_row_state.h"

#include "platform/dui/control_ui.h"
#include "platform/dui/paint_manager_ui.h"

namespace DuiLib {

bool CListRowState::HandleEvent(CControlUI& row, TEventUI& event) {
  CPaintManagerUI* manager = row.GetManager();
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
      if (!row.IsEnabled()) return true;
      if (owner) owner->SelectItem(index, true);
      if (manager) manager->SendNotify(&row, event.Type == UIEVENT_BUTTONDOWN ? L"itemclick" : L"itemrclick");
      return true;
    case UIEVENT_DBLCLICK:
      if (manager && row.IsEnabled()) manager->SendNotify(&row, L"itemactivate");
      return true;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
      hot = event.Type == UIEVENT_MOUSEENTER && row.IsEnabled();
      row.Invalidate();
      return true;
    default:
      return false;
  }
}

DWORD CListRowState::BackgroundColor(const CControlUI& row) const {
  if (!owner) return 0;
  const TListInfoUI& info = *owner->GetListInfo();
  if (!row.IsEnabled()) return info.dwDisabledBkColor;
  if (selected) return info.dwSelectedBkColor;
  if (hot) return info.dwHotBkColor;
  return info.dwBkColor;
}

DWORD CListRowState::TextColor(const CControlUI& row) const {
  if (!owner) return 0;
  const TListInfoUI& info = *owner->GetListInfo();
  if (!row.IsEnabled()) return info.dwDisabledTextColor;
  if (selected && info.dwSelectedTextColor) return info.dwSelectedTextColor;
  if (hot && info.dwHotTextColor) return info.dwHotTextColor;
  return info.dwTextColor;
}

IListItemUI* RowOf(CControlUI* control) {
  return control ? static_cast<IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

void RenumberRows(const std::vector<CControlUI*>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (IListItemUI* row = RowOf(rows[i])) row->SetIndex(static_cast<int>(i));
  }
}

int SelectionAfterInsert(int selected, int index) { return selected >= index ? selected + 1 : selected; }

int SelectionAfterRemove(int selected, int index) {
  if (index == selected) return -1;
  return index < selected ? selected - 1 : selected;
}

}  // namespace DuiLib
