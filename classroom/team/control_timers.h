// The control timers the team picker's animation runs on. The program's are the
// paint manager's, delivered as timer events from the window's loop; a test puts
// a stepped clock of its own in their place, so a 3000 ms drawing takes exactly
// sixty 50 ms frames however busy the machine is.
#pragma once

#include "platform/dui/control_ui.h"

class IControlTimers {
 public:
  virtual ~IControlTimers() = default;
  virtual void Set(DuiLib::CControlUI* control, UINT id, UINT elapse) = 0;
  virtual void Kill(DuiLib::CControlUI* control, UINT id) = 0;
};

// Timers of the control's own paint manager.
IControlTimers& PaintManagerTimers();
