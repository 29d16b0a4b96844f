// Sends the program's reports to a window of another process as WM_COPYDATA:
// synchronously, source window 0, the code as data identifier and exactly the
// given bytes, no terminator; dropped when the handle names no window.
//
// The process sends through one sender, the window layer's by default; a test
// may install its own to watch what would be sent.
#pragma once

#include <string_view>

#include "platform/win/win_types.h"

namespace ZVLineWin {

class ICopyDataSender {
 public:
  virtual ~ICopyDataSender() = default;
  virtual void Send(HWND target, DWORD code, std::string_view bytes) = 0;
};

void SendCopyData(HWND target, DWORD code, std::string_view bytes);
// nullptr restores the window layer's sender.
void UseCopyDataSender(ICopyDataSender* sender);

}  // namespace ZVLineWin
