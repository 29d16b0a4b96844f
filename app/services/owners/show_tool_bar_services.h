// The slide-show tool bar's members of the frame's mixed services: the tool
// bar itself, the desktop tool and the desktop instrument. UI thread only.
#pragma once

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"

class IShowToolBarServices {
 public:
  virtual ~IShowToolBarServices() = default;
  virtual void RaiseShowToolBar() = 0;
  virtual void StopShowToolBarTimer() = 0;
  virtual void ShowShowToolBar() = 0;
  virtual void ShowDesktopTool() = 0;
  virtual bool HasDesktopInstrument() = 0;
  virtual void SetDesktopInstrumentPlayMode() = 0;
};

namespace show_tool_bar_services {

struct SAbsent : IShowToolBarServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"ShowToolBar", member); }
  void RaiseShowToolBar() override { Absent(L"RaiseShowToolBar"); }
  void StopShowToolBarTimer() override { Absent(L"StopShowToolBarTimer"); }
  void ShowShowToolBar() override { Absent(L"ShowShowToolBar"); }
  void ShowDesktopTool() override { Absent(L"ShowDesktopTool"); }
  bool HasDesktopInstrument() override {
    Absent(L"HasDesktopInstrument");
    return false;
  }
  void SetDesktopInstrumentPlayMode() override { Absent(L"SetDesktopInstrumentPlayMode"); }
};

}  // namespace show_tool_bar_services

using ShowToolBarServicesSlot = TServiceSlot<IShowToolBarServices, show_tool_bar_services::SAbsent>;
