// The state every kind of list row keeps (index, owner, selected, hot) and
// how it reacts to the mouse, written once for plain and container rows.
#pragma once

#include <vector>

#include "platform/dui/list_owner.h"

namespace DuiLib {

class CListRowState {
 public:
  int index = -1;
  IListOwnerUI* owner = nullptr;
  bool selected = false;
  bool hot = false;

  // True when the event was a row event and is used up.
  bool HandleEvent(CControlUI& row, TEventUI& event);
  // The background the row's state asks for, 0 for none.
  DWORD BackgroundColor(const CControlUI& row) const;
  DWORD TextColor(const CControlUI& row) const;
};

// The row side of a control, or null for controls that are not rows.
IListItemUI* RowOf(CControlUI* control);
// Gives each row its place in the owner's children.
void RenumberRows(const std::vector<CControlUI*>& rows);
// Where the selected index moves when a row is inserted or removed at `index`.
int SelectionAfterInsert(int selected, int index);
int SelectionAfterRemove(int selected, int index);

}  // namespace DuiLib
