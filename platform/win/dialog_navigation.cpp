#include "platform/win/dialog_navigation.h"

#include <algorithm>
#include <vector>

namespace {

// The control's own state, so that a dialog not yet shown has its stops too.
bool IsTabStop(HWND child) {
  DWORD style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
  return (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
}

// The dialog's child that is `control` or holds it; null when none does.
HWND ChildHolding(HWND dialog, HWND control) {
  for (HWND window = control; window; window = GetParent(window)) {
    if (GetParent(window) == dialog) return window;
  }
  return nullptr;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  // The layer puts each new window in front of its siblings, so the order
  // the controls were made in runs from the back of the z-order forwards.
  std::vector<HWND> stops;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsTabStop(child)) stops.push_back(child);
  }
  if (stops.empty()) return nullptr;
  if (!previous) std::reverse(stops.begin(), stops.end());
  auto current = std::find(stops.begin(), stops.end(), ChildHolding(dialog, control));
  if (current == stops.end() || ++current == stops.end()) return stops.front();
  return *current;
}
