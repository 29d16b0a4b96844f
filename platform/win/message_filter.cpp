#include "platform/win/message_filter.h"

#include <algorithm>
#include <array>

#include "platform/win/copy_data.h"
#include "platform/win/last_error.h"
#include "platform/win/messages.h"

namespace orva::win {

namespace {

// System messages whose parameters are numbers or window handles, never
// addresses, so they mean the same in any process.
constexpr std::array kNumberOnlySystemMessages = {
    WM_NULL,      WM_MOVE,        WM_SIZE,       WM_ACTIVATE,     WM_SETFOCUS,   WM_KILLFOCUS,
    WM_ENABLE,    WM_CLOSE,       WM_QUIT,       WM_SHOWWINDOW,   WM_FONTCHANGE, WM_CANCELMODE,
    WM_DISPLAYCHANGE, BM_CLICK,   WM_KEYDOWN,    WM_KEYUP,        WM_CHAR,       WM_SYSKEYDOWN,
    WM_SYSKEYUP,  WM_COMMAND,     WM_SYSCOMMAND, WM_MOUSEMOVE,    WM_LBUTTONDOWN, WM_LBUTTONUP,
    WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL};

bool CrossesWithoutDeclaring(UINT message) {
  return message == WM_COPYDATA || std::find(kNumberOnlySystemMessages.begin(), kNumberOnlySystemMessages.end(),
                                             message) != kNumberOnlySystemMessages.end();
}

}  // namespace

CCrossProcessFilter& CCrossProcessFilter::Instance() {
  static auto* filter = new CCrossProcessFilter;  // read by the port listener until the very end
  return *filter;
}

bool CCrossProcessFilter::Admits(UINT message) const {
  if (CrossesWithoutDeclaring(message)) {
    return true;
  }
  std::lock_guard guard(m_lock);
  return m_declared.contains(message);
}

BOOL CCrossProcessFilter::Change(UINT message, DWORD action) {
  if (action != MSGFLT_ADD && action != MSGFLT_REMOVE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (CrossesWithoutDeclaring(message)) {
    return TRUE;
  }
  if (message < WM_USER) {
    SetLastError(ERROR_ACCESS_DENIED);  // a system message that carries addresses
    return FALSE;
  }
  std::lock_guard guard(m_lock);
  if (action == MSGFLT_ADD) {
    m_declared.insert(message);
  } else {
    m_declared.erase(message);
  }
  return TRUE;
}

}  // namespace orva::win

BOOL ChangeWindowMessageFilter(UINT message, DWORD action) {
  return orva::win::CCrossProcessFilter::Instance().Change(message, action);
}
