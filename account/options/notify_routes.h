// The notification tables of the option windows: each row names a notice
// type (compared exactly), a sender (compared without regard to case) and
// the window's handler. A notice a row takes is first left on the debugger
// output as "type<TAB><TAB>sender<CR><LF>", so a developer watching the
// output sees every click the window acted on.
#pragma once

#include <span>
#include <string>

#include "platform/dui/control_ui.h"
#include "platform/dui/ui_defs.h"
#include "platform/win/debug_output.h"

namespace account_options {

template <class Window>
struct SNotifyRoute {
  const wchar_t* type;
  const wchar_t* sender;
  void (Window::*handle)(DuiLib::TNotifyUI& msg);
};

inline bool IsNotice(DuiLib::TNotifyUI& msg, const wchar_t* type, const wchar_t* sender) {
  if (msg.sType != type || !msg.pSender) return false;
  return msg.pSender->GetName().CompareNoCase(sender) == 0;
}

// True when a row took the notice.
template <class Window>
bool RouteNotify(Window& window, std::span<const SNotifyRoute<Window>> routes, DuiLib::TNotifyUI& msg) {
  for (const SNotifyRoute<Window>& route : routes) {
    if (!IsNotice(msg, route.type, route.sender)) continue;
    const std::wstring line = std::wstring(msg.sType.GetData()) + L"\t\t" + msg.pSender->GetName().GetData() + L"\r\n";
    OutputDebugStringW(line.c_str());
    (window.*route.handle)(msg);
    return true;
  }
  return false;
}

}  // namespace account_options
