// The account side's member of the frame's mixed services: the re-login
// window's logout of the current user. UI thread only.
#pragma once

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"

class ILogoutServices {
 public:
  virtual ~ILogoutServices() = default;
  virtual void LogoutCurrentUser() = 0;
};

namespace logout_services {

struct SAbsent : ILogoutServices {
  void LogoutCurrentUser() override { LogAbsentService(L"Logout", L"LogoutCurrentUser"); }
};

}  // namespace logout_services

using LogoutServicesSlot = TServiceSlot<ILogoutServices, logout_services::SAbsent>;
