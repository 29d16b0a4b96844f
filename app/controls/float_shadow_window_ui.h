// CFloatShadowWindowUI: the thin strip, 10 pixels wide, drawn from the skin
// "RightBar\FloatShadow.xml" along the left edge of the main window's side
// panel. One per process; the main frame makes it once and re-places it
// whenever the main window moves, changes size or takes in the host window.
// UI thread only.
#pragma once

#include "platform/dui/window_impl_base.h"

class CFloatShadowWindowUI : public DuiLib::WindowImplBase {
 public:
  static CFloatShadowWindowUI* GetInstance() { return s_instance; }
  // Makes the strip once, owned by `owner`, and places it.
  static void Create(HWND owner);
  static void AdjustShadow();
  // The side panel the strip runs along; the dock pane names itself when it is made.
  static void SetDockPane(HWND pane) { s_dockPane = pane; }
  static void SetMainWindow(HWND main) { s_mainWindow = main; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CFloatShadowWindowUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\FloatShadow.xml"; }
  void Notify(DuiLib::TNotifyUI&) override {}
  void InitWindow() override;

 private:
  static CFloatShadowWindowUI* s_instance;
  static HWND s_dockPane;
  static HWND s_mainWindow;
  HWND m_owner = nullptr;
};
