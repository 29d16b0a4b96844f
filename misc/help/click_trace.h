// The line a handled click leaves in the debugger output: the notification
// type, two tabs, the control's name and a line end.
#pragma once

#include "platform/dui/ui_defs.h"

void TraceClick(const DuiLib::TNotifyUI& msg);

// A "click" (the type compared exactly) from the control of that name (without
// regard to case), traced when it is.
bool IsTracedClickOn(const DuiLib::TNotifyUI& msg, const wchar_t* name);
