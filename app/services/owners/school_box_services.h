// The school box's member of the frame's mixed services: the school-choice
// box. UI thread only.
#pragma once

#include <string>

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"

class ISchoolBoxServices {
 public:
  virtual ~ISchoolBoxServices() = default;
  virtual void ShowSchoolChoice(const std::wstring& text, int mode) = 0;
};

namespace school_box_services {

struct SAbsent : ISchoolBoxServices {
  void ShowSchoolChoice(const std::wstring&, int) override { LogAbsentService(L"SchoolBox", L"ShowSchoolChoice"); }
};

}  // namespace school_box_services

using SchoolBoxServicesSlot = TServiceSlot<ISchoolBoxServices, school_box_services::SAbsent>;
