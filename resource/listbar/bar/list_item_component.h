// What every list-bar control carries beside its toolkit base: the code it
// stands for (a resource kind for category rows, a fixed code for buttons and
// action rows, -1 for the source expand buttons), its skin user data, and for
// rows the main frame window that count answers are handed to.
#pragma once

#include <string>

#include "platform/win/win_types.h"

struct CListItemComponent {
  int kind = 0;
  std::wstring name;
  HWND ownerWindow = nullptr;
};
