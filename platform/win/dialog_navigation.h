// Moving the keyboard focus through a dialog: its tab stops are the child
// windows that are shown, enabled and marked WS_TABSTOP, in the order they
// were made in. Dialog code calls this for Tab.
#pragma once

#include "platform/win/window.h"

// The tab stop after (or, with `previous`, before) the one holding `control`,
// wrapping round; the first (last) one when `control` is in none of them;
// null when the dialog has no tab stop.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
