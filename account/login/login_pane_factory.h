// The account panes by the element names the explorer's skins give them, for
// the explorer's skin builder; null for any other name.
#pragma once

#include "platform/dui/control_ui.h"

DuiLib::CControlUI* CreateLoginPane(const wchar_t* elementName);
