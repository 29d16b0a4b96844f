// The classroom tools' members of the frame's mixed services: the two host
// commands they send, the VR distribution, the live window and the 3D
// presentation tool. UI thread only.
#pragma once

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class IClassroomToolServices {
 public:
  virtual ~IClassroomToolServices() = default;
  virtual void MoveSelectedShape() = 0;
  virtual void PostCommand23() = 0;
  virtual bool IsVRDistributing() = 0;
  virtual int VRDistributeCount() = 0;
  virtual void ShowLive(HWND frame) = 0;
  virtual bool IsCubeshowVisible() = 0;
  virtual void SendCubeshowAlert() = 0;
  virtual void SendCubeshowEnd() = 0;
};

namespace classroom_tool_services {

struct SAbsent : IClassroomToolServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"ClassroomTool", member); }
  void MoveSelectedShape() override { Absent(L"MoveSelectedShape"); }
  void PostCommand23() override { Absent(L"PostCommand23"); }
  bool IsVRDistributing() override {
    Absent(L"IsVRDistributing");
    return false;
  }
  int VRDistributeCount() override {
    Absent(L"VRDistributeCount");
    return 0;
  }
  void ShowLive(HWND) override { Absent(L"ShowLive"); }
  bool IsCubeshowVisible() override {
    Absent(L"IsCubeshowVisible");
    return false;
  }
  void SendCubeshowAlert() override { Absent(L"SendCubeshowAlert"); }
  void SendCubeshowEnd() override { Absent(L"SendCubeshowEnd"); }
};

}  // namespace classroom_tool_services

using ClassroomToolServicesSlot = TServiceSlot<IClassroomToolServices, classroom_tool_services::SAbsent>;
