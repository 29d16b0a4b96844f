// The guides' members of the frame's mixed services: the rules message and
// the local prepare index page with its question manager. UI thread only.
#pragma once

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"

class IGuideServices {
 public:
  virtual ~IGuideServices() = default;
  virtual void OnRulesMessage() = 0;
  virtual void ShowLocalPrepareIndexPage() = 0;
};

namespace guide_services {

struct SAbsent : IGuideServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"Guide", member); }
  void OnRulesMessage() override { Absent(L"OnRulesMessage"); }
  void ShowLocalPrepareIndexPage() override { Absent(L"ShowLocalPrepareIndexPage"); }
};

}  // namespace guide_services

using GuideServicesSlot = TServiceSlot<IGuideServices, guide_services::SAbsent>;
