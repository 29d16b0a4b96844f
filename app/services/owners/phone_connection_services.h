// The phone-connection dialog's member of the frame's mixed services: the
// QR code a phone scans, laid over the frame's rectangle. UI thread only.
#pragma once

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class IPhoneConnectionServices {
 public:
  virtual ~IPhoneConnectionServices() = default;
  virtual void ShowPhoneConnection(const RECT& frame) = 0;
};

namespace phone_connection_services {

struct SAbsent : IPhoneConnectionServices {
  void ShowPhoneConnection(const RECT&) override { LogAbsentService(L"PhoneConnection", L"ShowPhoneConnection"); }
};

}  // namespace phone_connection_services

using PhoneConnectionServicesSlot = TServiceSlot<IPhoneConnectionServices, phone_connection_services::SAbsent>;
