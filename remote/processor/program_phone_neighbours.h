// The program's own neighbours of the phone handlers, over what start-up has
// made by the time the phone link starts: the account service for the phone
// logon's hand-over, and the slide-show tool bar for the classroom. The image-
// control float and the classroom plug-in's content path keep their absent
// answers until windows of theirs exist. The handlers call these on the
// processing thread and only read or write single words of the account, as the
// logon's hand-over step always has.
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

class CScreenToolPhoneClassroom : public IPhoneClassroom {
 public:
  bool HasScreenToolbar() override;
};

// Installs both; start-up calls it before the phone link starts.
void InstallProgramPhoneNeighbours();
