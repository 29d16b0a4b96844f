#include "classroom/toolbar/screen_tool_services.h"

#include <memory>

#include "app/services/blackboard_tool.h"
#include "app/services/frame_services.h"
#include "app/services/magic_pen_tool.h"
#include "app/services/owners/show_tool_bar_services.h"
#include "app/services/show_services.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/mobile_pen_view_ui.h"
#include "classroom/spotlight/spot_light_services.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/toolbar/laser_pointer_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "remote/processor/tools/phone_tool_windows.h"

namespace {

class CScreenInstrument : public IScreenInstrumentUI {
 public:
  void CloseInstrument() override {
    if (CScreenInstrumentUI* bar = CScreenInstrumentUI::Current()) bar->CloseInstrument();
  }
  bool Exists() override { return CScreenInstrumentUI::Current() != nullptr; }
  void ShowInstrument(LPARAM value) override {
    CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
    if (!bar) bar = new CScreenInstrumentUI;
    bar->ShowInstrument(static_cast<int>(value));
  }
  std::string ApplyDrawSetting(const std::string& name, const std::string& data) override {
    CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
    return bar ? bar->ApplyDrawSetting(name, data) : std::string("{}");
  }
  // The scan results belong to the pager's scanner, which reads them once joined in.
  void OnPageResult(CByteStream& result) override { ScreenPaggerUISlot::Get().OnPageResult(result); }
};

class CShowToolBar : public IShowToolBarServices {
 public:
  void RaiseShowToolBar() override {
    CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
    if (!bar) return;
    bar->MakeWindowTopMost(bar->GetHWND());
    bar->StartTopMostTimer();
  }
  void StopShowToolBarTimer() override {
    if (CScreenInstrumentUI* bar = CScreenInstrumentUI::Current()) bar->StopTopMostTimer();
  }
  void ShowShowToolBar() override {
    if (CScreenInstrumentUI* bar = CScreenInstrumentUI::Current()) bar->ShowToolBar(true);
  }
  void ShowDesktopTool() override { InstrumentCompanionsSlot::Get().ReturnToDesktop(); }
  bool HasDesktopInstrument() override { return InstrumentCompanionsSlot::Get().HasDesktopInstrument(); }
  void SetDesktopInstrumentPlayMode() override { InstrumentCompanionsSlot::Get().SetDesktopInstrumentPlayMode(); }
};

// What the phone handlers see of the tool windows; the spotlight's members stay at the base's until it is joined in.
// The phones reach the spotlight through its own part, the rest of the show tools here.
class CPhoneToolWindows : public CSpotLightPhoneWindows {
 public:
  HWND ToolBar() override { return CScreenInstrumentUI::CurrentWindow(); }
  bool IsExternPanelShown() override { return ExternPanelsSlot::Get().IsPanelShown(); }
  bool IsBlackBoardShown() override { return BlackBoardToolSlot::Get().IsOpened(); }
  bool IsPenViewShown() override { return CMobilePenViewUI::GetInstance().IsShown(); }
  bool IsCapturePenOpen() override { return MagicPenToolSlot::Get().IsOpen(); }
  int CapturePenMode() override { return MagicPenToolSlot::Get().ControlState(); }
  void MoveLaserTo(int x, int y) override {
    CLaserPointerUI* laser = CLaserPointerUI::GetInstance();
    laser->CreateHidden();
    laser->MoveTo(x, y);
  }
  void HideLaser() override { CLaserPointerUI::GetInstance()->Hide(); }
};

CScreenInstrument g_screenInstrument;
CShowToolBar g_showToolBar;

}  // namespace

void InstallScreenTools() {
  ShowToolBarServicesSlot::Install(&g_showToolBar);
  PhoneToolWindows::Install(std::make_shared<CPhoneToolWindows>());
  ScreenInstrumentUISlot::Install(&g_screenInstrument);
}

void UninstallScreenTools() {
  ScreenInstrumentUISlot::Install(nullptr);
  ShowToolBarServicesSlot::Install(nullptr);
  PhoneToolWindows::Install(nullptr);
}
