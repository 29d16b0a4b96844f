// The splash the program shows while the presentation host starts: a small
// modal window at start, which the frame's start-up worker ends once the
// host is up, and later the same window laid over the main window while the
// frame switches hosts. The free functions place any toolkit window the same
// way. The frame keeps the hand-over flag that decides whether the modal
// loop runs at all.
//
// UI thread, except Close, which any thread may call: it posts the close to
// the window's thread. One instance per process, kept to the end.
#pragma once

#include "app/services/frame_services.h"
#include "platform/dui/window_impl_base.h"

class CStartupWindow : public DuiLib::WindowImplBase, public IStartupWindow {
 public:
  static CStartupWindow* GetInstance();

  void ShowModal(HWND frame) override;
  void Close() override;
  void ShowOverMainFrame(HWND frame, bool show) override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"StartupWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Startup\\StartupWindow.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
};

// Lays `window` over `frame` (made first, as a tool pop-up the frame owns,
// when it has no handle and is to be shown): the frame's rectangle with its
// top kept on the screen, 6 pixels in from the left when the frame is
// maximised and 3 when not, 6 narrower and 3 shorter. Hiding a window never
// made makes nothing.
void ShowWindowOverMainFrame(bool show, DuiLib::WindowImplBase& window, HWND frame);
RECT OverMainFrameRect(const RECT& frame, bool maximised);
// Made without owner when it has no handle, at 440 x 250 in the screen's middle, and run modally.
void ShowStartupWindowModal(DuiLib::WindowImplBase& window);
