// The windows and tools of later subsystems that the frame's UI commands
// (message 2027) reach: the about menu, the insert popup, the phone
// connection code, the live and course-play windows, the slide-show tool bar
// and desktop tool, the 3D presentation tool's messages, the classroom
// plug-in's library, the re-login pop-up and the host commands the
// controller manager does not carry yet. Each member goes on to the slot of
// its owner (app/services/owners); until an owner is installed, its default
// logs the member as absent, shows nothing and reports no running VR
// distribution, so every command is still answered. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

struct SAboutMenuTexts {
  std::wstring info;
  std::wstring version;
  bool updateReady = false;
};

struct SInsertCounts {
  int pictures = 0;
  int flashes = 0;
  int videos = 0;
};

class IUICommandServices {
 public:
  virtual ~IUICommandServices() = default;

  // A new about menu ("MenuWnd", topmost) at the screen point.
  virtual void ShowAboutMenu(HWND frame, POINT at, const SAboutMenuTexts& texts) = 0;
  // A new insert popup ("InsertWnd", topmost, not activating) at the screen point; its entries post 15, 16 and 17.
  virtual void ShowInsertMenu(HWND frame, POINT at, const SInsertCounts& counts) = 0;

  // Host commands 22 and 23 of the controller manager.
  virtual void MoveSelectedShape() = 0;
  virtual void PostCommand23() = 0;

  // Makes the local question manager and shows the local prepare index page.
  virtual void ShowLocalPrepareIndexPage() = 0;
  // The VR-distribution watcher's state is "running", and the distribute window's count number.
  virtual bool IsVRDistributing() = 0;
  virtual int VRDistributeCount() = 0;
  // The phone-connection code window ("QRCodeWindow") over the frame's rectangle.
  virtual void ShowPhoneConnection(const RECT& frame) = 0;
  virtual void OnRulesMessage() = 0;
  // The live floating window on the frame, then the live dialog run modally.
  virtual void ShowLive(HWND frame) = 0;
  // An address in the course-play browser window as page `kind`.
  virtual void ShowCoursePage(const std::wstring& address, int kind) = 0;

  // The slide-show tool bar: put topmost with its topmost timer, the timer stopped, shown and repainted.
  virtual void RaiseShowToolBar() = 0;
  virtual void StopShowToolBarTimer() = 0;
  virtual void ShowShowToolBar() = 0;
  virtual void ShowDesktopTool() = 0;

  // The 3D presentation tool: its window is visible; the alert and the end of the show sent to it.
  virtual bool IsCubeshowVisible() = 0;
  virtual void SendCubeshowAlert() = 0;
  virtual void SendCubeshowEnd() = 0;

  // The classroom plug-in's library loaded; its language code set.
  virtual bool LoadKyrSdk() = 0;
  virtual void SetKyrLanguageCode() = 0;
  virtual void StartKyrPlayer() = 0;
};

namespace ui_command_services {

// Hands every member to the slot of the owner that implements it, so that
// each subsystem installs its own part and never the whole interface.
struct SForwarder : IUICommandServices, SWorkingDefault {
  void ShowAboutMenu(HWND, POINT, const SAboutMenuTexts&) override;
  void ShowInsertMenu(HWND, POINT, const SInsertCounts&) override;
  void MoveSelectedShape() override;
  void PostCommand23() override;
  void ShowLocalPrepareIndexPage() override;
  bool IsVRDistributing() override;
  int VRDistributeCount() override;
  void ShowPhoneConnection(const RECT&) override;
  void OnRulesMessage() override;
  void ShowLive(HWND) override;
  void ShowCoursePage(const std::wstring&, int) override;
  void RaiseShowToolBar() override;
  void StopShowToolBarTimer() override;
  void ShowShowToolBar() override;
  void ShowDesktopTool() override;
  bool IsCubeshowVisible() override;
  void SendCubeshowAlert() override;
  void SendCubeshowEnd() override;
  bool LoadKyrSdk() override;
  void SetKyrLanguageCode() override;
  void StartKyrPlayer() override;
};

}  // namespace ui_command_services

using UICommandServicesSlot = TServiceSlot<IUICommandServices, ui_command_services::SForwarder>;
