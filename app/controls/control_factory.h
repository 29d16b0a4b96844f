// The program's own controls by the element names skins use; windows hand
// their builder's unknown names here. Null for names that are none of ours.
#pragma once

#include "platform/dui/control_ui.h"

DuiLib::CControlUI* CreateProgramControl(const wchar_t* elementName);
