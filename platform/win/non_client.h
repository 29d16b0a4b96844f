// What DefWindowProc does with the non-client area: hit-testing the frame the
// window asked for with WM_NCCALCSIZE (caption above the client area, sizing
// borders beside it when the window has WS_THICKFRAME), moving and sizing by
// dragging (a loop of its own holding the capture, WM_ENTERSIZEMOVE and
// WM_EXITSIZEMOVE around it, WM_GETMINMAXINFO's track sizes honoured) and the
// system menu at a point.
#pragma once

#include "platform/win/window.h"

namespace orva::win {

LRESULT DefaultHitTest(HWND window, POINT screen);
void RunMoveSizeLoop(HWND window, LRESULT hit, POINT screen);
void ShowSystemMenu(HWND window, POINT screen);

}  // namespace orva::win
