// The program's own neighbour of the phone handlers over what start-up has
// made by the time the phone link starts: the account service for the phone
// logon's hand-over. The handlers call it on the processing thread and only
// read or write single words of the account, as the logon's hand-over step
// always has.
#pragma once

#include <cstdint>

#include "remote/processor/phone_neighbours.h"

class CCloudUserPhoneAccount : public IPhoneAccount {
 public:
  bool Exists() override;
  // A teacher is logged in while the session has a user id.
  bool IsTeacherLoggedIn() override;
  void SetPhoneLoginRequestTime(int64_t seconds) override;
};

// Start-up calls it before the phone link starts; the classroom is the main frame's (app/frame/phone_side_services.h).
void InstallProgramPhoneNeighbours();
