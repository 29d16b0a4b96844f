// The start-up password dialog as start-up asks it: shown modally without an
// owner, with its title, it answers 0 or 2 when it was closed or cancelled, 5
// when the teacher also chose not to log in automatically, and another value
// when the password was right. Without a dialog nobody can give the password,
// so the default answers "closed" and a protected program does not start.
#pragma once

#include <string>

#include "app/services/service_slot.h"

inline constexpr int kStartupPasswordClosed = 0;
inline constexpr int kStartupPasswordCancelled = 2;
inline constexpr int kStartupPasswordNoAutoLogin = 5;

class IStartupPasswordDialog {
 public:
  virtual ~IStartupPasswordDialog() = default;
  virtual int ShowModal(const std::wstring& title) = 0;
};

namespace startup_password {

struct SNone : IStartupPasswordDialog {
  int ShowModal(const std::wstring&) override { return kStartupPasswordClosed; }
};

}  // namespace startup_password

using StartupPasswordSlot = TServiceSlot<IStartupPasswordDialog, startup_password::SNone>;
