// Lets a test read another process's toolkit window. Only while
// ORVASHOW_DUI_INSPECT is set, a window answers the copy-data request
// kInspectRequest (sent by a window of the same user, which the window layer
// checks) by sending two copy-data answers back to the window in wParam: the
// window painted off-screen as PNG bytes (kInspectPicture), then its controls
// as a JSON array (kInspectControls), one object a control in tree order with
// "name", "class", "text", "tooltip", "visible", "enabled", "textColor" (for
// labels), "bkColor" and "rect" [left, top, right, bottom].
#pragma once

#include <string>

#include "platform/dui/control_ui.h"
#include "platform/win/win_types.h"

namespace DuiLib {

class CPaintManagerUI;

inline constexpr ULONG_PTR kInspectRequest = 0x4F525631;
inline constexpr ULONG_PTR kInspectPicture = 0x4F525632;
inline constexpr ULONG_PTR kInspectControls = 0x4F525633;
inline constexpr const char* kInspectVariable = "ORVASHOW_DUI_INSPECT";

// True when the message is an inspection request that this process answers.
bool IsInspectionRequest(UINT message, LPARAM lParam);
// Sends the two answers to replyTo; false when either could not be delivered.
bool AnswerInspection(CPaintManagerUI& manager, HWND replyTo);
std::string DescribeControls(CControlUI* root);

}  // namespace DuiLib
