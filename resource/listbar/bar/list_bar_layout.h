// A vertical layout of the list bar that routes its clicks like a button:
// the base of the login, school and chapter panels.
#pragma once

#include "platform/dui/vertical_layout_ui.h"
#include "resource/listbar/bar/list_bar_notifier.h"

class CListBarLayout : public TListBarNotifier<DuiLib::CVerticalLayoutUI, false> {};
