/*
 * Turns raw window messages into client points and touch records that the picker's windows can
 * test against their controls. The functions keep no state; ReadTouches must run once per touch
 * message, because it uses up the message's input handle.
 */
#include "classroom/team/window_input.h"

#include <string>

#include "platform/win/debug_output.h"
#include "platform/win/touch_input.h"
#include "platform/win/window_placement.h"

namespace team_input {

POINT PointOf(LPARAM lParam) {
  // Going through short keeps the sign, so a point left of or above the client area stays
  // negative: 0xFFFE becomes -2.
  return POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

bool Inside(const DuiLib::CControlUI* control, POINT point) {
  if (control == nullptr) return false;
  const RECT& r = control->GetPos();
  // Right and bottom edges are excluded, so a point between two adjoining controls belongs to just
  // one.
  return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

std::vector<STouch> ReadTouches(HWND window, WPARAM wParam, LPARAM lParam) {
  const auto input = reinterpret_cast<HTOUCHINPUT>(lParam);
  std::vector<TOUCHINPUT> records(LOWORD(wParam));
  const bool read = !records.empty() &&
                    GetTouchInputInfo(input, static_cast<UINT>(records.size()), records.data(), sizeof(TOUCHINPUT));
  // Closed before the result is looked at, so a failed read does not leak the handle.
  CloseTouchInputHandle(input);
  std::vector<STouch> touches;
  if (!read) return touches;
  for (const TOUCHINPUT& record : records) {
    // Positions come in hundredths of a screen pixel.
    POINT point{record.x / 100, record.y / 100};
    ScreenToClient(window, &point);
    touches.push_back({record.dwID, record.dwFlags, point});
  }
  return touches;
}

void TraceNotice(const DuiLib::TNotifyUI& msg) {
  // The notice must have a sender, as its name is read without a check.
  const std::wstring line = std::wstring(msg.sType.Str()) + L"\t\t" + msg.pSender->GetName().Str() + L"\r\n";
  OutputDebugStringW(line.c_str());
}

}  // namespace team_input
