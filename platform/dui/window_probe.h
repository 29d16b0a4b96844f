// Lets a test read another process's toolkit window. Only while
// ORVASHOW_DUI_PROBE is set, a window answers the copy-data request
// kProbeRequest (sent by a window of the same user, which the window layer
// checks) by sending two copy-data answers back to the window in wParam: the
// window painted off-screen as PNG bytes (kProbePicture), then its controls
// as a JSON array (kProbeControls), one object a control in tree order with
// "name", "class", "text", "tooltip", "visible", "enabled", "textColor" (for
// labels), "bkColor" and "rect" [left, top, right, bottom].
#pragma once

#include <string>

#include "platform/dui/control_ui.h"
#include "platform/win/win_types.h"

namespace DuiLib {

class CPaintManagerUI;

inline constexpr ULONG_PTR kProbeRequest = 0x4F525631;
inline constexpr ULONG_PTR kProbePicture = 0x4F525632;
inline constexpr ULONG_PTR kProbeControls = 0x4F525633;
inline constexpr const char* kProbeVariable = "ORVASHOW_DUI_PROBE";

// True when the message is an probing request that this process answers.
bool IsProbeRequest(UINT message, LPARAM lParam);
// Sends the two answers to replyTo; false when either could not be delivered.
bool AnswerProbe(CPaintManagerUI& manager, HWND replyTo);
std::string DescribeControls(CControlUI* root);

}  // namespace DuiLib
