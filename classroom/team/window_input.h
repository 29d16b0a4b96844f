// What the team picker's two windows read from their mouse, touch and notice
// messages: the client point of a mouse message, whether a point lies on a
// control, the fingers of a touch message in client coordinates, and the trace
// line each handled notice leaves in the debugger output.
#pragma once

#include <vector>

#include "platform/dui/control_ui.h"
#include "platform/dui/ui_defs.h"

namespace team_input {

POINT PointOf(LPARAM lParam);
bool Inside(const DuiLib::CControlUI* control, POINT point);

struct STouch {
  DWORD id = 0;
  DWORD flags = 0;
  POINT point{};  // client coordinates
};
// The contacts of a WM_TOUCH message; its input handle is closed. Empty when
// they cannot be read.
std::vector<STouch> ReadTouches(HWND window, WPARAM wParam, LPARAM lParam);

void TraceNotice(const DuiLib::TNotifyUI& msg);

}  // namespace team_input
