// What the frame asks of the teacher's session: whether she is logged in,
// the current chapter made current again after the host switch, the
// classroom play's controller, and the account's share of the host's results
// (the classroom plug-in's start data, which the account keeps and hands to
// the plug-in once the class is known), and the logout the phone's hand-over
// and the re-login window ask for. Start-up installs them; UI thread.
#pragma once

#include "app/services/owners/logout_services.h"
#include "app/services/routing_services.h"
#include "app/services/show_services.h"

class CCourseSession : public ICourseSession {
 public:
  void ReapplyCurrentChapter() override;
  bool IsLoggedIn() override;
  void StartClassroomPlayControl() override;
};

class CCloudUserControlResult : public ICloudUserControlResult {
 public:
  // The result past its control code, read by the plug-in from its start.
  void ReadControlResult(CByteStream& result) override;
};

class CAccountLogout : public ILogoutServices {
 public:
  void LogoutCurrentUser() override;
};

void InstallSessionSlots();
