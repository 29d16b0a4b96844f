// What the account-recovery replies hand to their listeners.
#pragma once

#include <cstdint>
#include <string>

struct CUserActionResult {
  int32_t status = 0;  // the transfer's status; 100 when the answer is not JSON
  std::wstring code;
  std::wstring loginName;
  std::wstring email;
  std::wstring mobile;
  std::wstring message;
  std::wstring tempPassword;
};

inline constexpr int32_t kUnreadableActionStatus = 100;
