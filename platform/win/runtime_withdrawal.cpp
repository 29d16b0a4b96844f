#include "platform/win/runtime_withdrawal.h"

#include "platform/win/message_port.h"
#include "platform/win/window_directory.h"

namespace orva::win {

void WithdrawFromRuntimeFolder() {
  CWindowDirectory::WithdrawProcess();
  CMessagePort::Withdraw();
}

}  // namespace orva::win
