#include "classroom/tools/classroom_tool_owner.h"

#include "app/services/float_windows.h"
#include "app/services/owners/classroom_tool_services.h"
#include "app/services/routing_services.h"
#include "classroom/live/live_dlg_ui.h"
#include "classroom/live/live_float_window_ui.h"
#include "core/sibling/vr_dispatch_events.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr const wchar_t* kCubeshowTitle = L"Cubeshow";

CPPTControllerManager* Manager() { return CPPTControllerManager::GetInstance(); }

class CClassroomToolOwner : public IClassroomToolServices {
 public:
  // The caption's two shape buttons are the host's undo and redo (control commands 22 and 23).
  void MoveSelectedShape() override {
    if (CPPTControllerManager* manager = Manager()) manager->UndoByThread();
  }
  void PostCommand23() override {
    if (CPPTControllerManager* manager = Manager()) manager->RedoByThread();
  }
  bool IsVRDistributing() override { return VRDispatchEvents::GetInstance()->State() == VRDispatchEvents::kDistributing; }
  int VRDistributeCount() override { return VRDistributeFloatWindowSlot::Get().GetNumber(); }
  void ShowLive(HWND frame) override {
    CLiveFloatWindowUI::GetInstance()->Show(frame);
    CLiveDlgUI::Open(frame);
  }
  bool IsCubeshowVisible() override {
    const HWND player = FindWindow(nullptr, kCubeshowTitle);
    return player && IsWindowVisible(player);
  }
  void SendCubeshowAlert() override { CubeshowMessengerSlot::Get().SendAlert(); }
  void SendCubeshowEnd() override { CubeshowMessengerSlot::Get().SendEnd(); }
};

CClassroomToolOwner g_owner;

}  // namespace

void InstallClassroomToolServices() {
  ClassroomToolServicesSlot::Install(&g_owner);
  LiveFloatWindowUISlot::Install(CLiveFloatWindowUI::GetInstance());
}

void UninstallClassroomToolServices() {
  ClassroomToolServicesSlot::Install(nullptr);
  LiveFloatWindowUISlot::Install(nullptr);
}
