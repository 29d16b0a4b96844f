// The state every kind of list row keeps (index, owner, selected, hot) and
// how it reacts to the mouse, written once for plain and container rows.
#pragma once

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

}  // namespace DuiLib
