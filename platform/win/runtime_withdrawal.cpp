#include "platform/win/runtime_withdrawal.h"

#include <array>
#include <atomic>
#include <mutex>

#include "platform/win/message_port.h"
#include "platform/win/window_directory.h"

namespace orva::win {

namespace {

// Slots filled once and never emptied, read without a lock at the end: a thread still adding one then cannot keep
// the process from going.
std::array<std::atomic<void (*)()>, 4> g_withdrawals{};
std::mutex g_adding;

}  // namespace

void AddWithdrawal(void (*withdraw)()) {
  std::lock_guard<std::mutex> held(g_adding);
  for (std::atomic<void (*)()>& slot : g_withdrawals) {
    void (*taken)() = slot.load();
    if (taken == withdraw) return;
    if (taken == nullptr) {
      slot.store(withdraw);
      return;
    }
  }
}

void WithdrawFromRuntimeFolder() {
  CWindowDirectory::WithdrawProcess();
  CMessagePort::Withdraw();
  for (const std::atomic<void (*)()>& slot : g_withdrawals) {
    if (void (*withdraw)() = slot.load()) withdraw();
  }
}

}  // namespace orva::win
