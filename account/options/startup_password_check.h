// The start-up password dialog as start-up asks it (app/services/
// startup_password.h): ownerless, with the lost-password button, answering
// 0 or kPasswordGivenUp when the teacher closed or gave up, kPasswordLost when
// the password was lost, and 1 when it was right. Start-up decides what each
// answer means.
#pragma once

#include "app/services/startup_password.h"

class CStartupPasswordDialog : public IStartupPasswordDialog {
 public:
  int ShowModal(const std::wstring& title) override;
};
