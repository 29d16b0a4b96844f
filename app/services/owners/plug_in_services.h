// The classroom plug-in's members of the frame's mixed services: its library
// loaded, its language code set and its player started. UI thread only.
#pragma once

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"

class IPlugInServices {
 public:
  virtual ~IPlugInServices() = default;
  virtual bool LoadKyrSdk() = 0;
  virtual void SetKyrLanguageCode() = 0;
  virtual void StartKyrPlayer() = 0;
};

namespace plug_in_services {

struct SAbsent : IPlugInServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"PlugIn", member); }
  bool LoadKyrSdk() override {
    Absent(L"LoadKyrSdk");
    return false;
  }
  void SetKyrLanguageCode() override { Absent(L"SetKyrLanguageCode"); }
  void StartKyrPlayer() override { Absent(L"StartKyrPlayer"); }
};

}  // namespace plug_in_services

using PlugInServicesSlot = TServiceSlot<IPlugInServices, plug_in_services::SAbsent>;
