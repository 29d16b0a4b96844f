// The small float window left near the main frame's bottom-right corner
// while the module download window is closed with modules still listed. The
// frame makes, places and shows it without activation (1928); a click on it
// brings the module download window back. GetInstance gives the one window,
// kept to the end of the process. UI thread only.
#pragma once

#include "app/services/float_windows.h"
#include "platform/dui/window_impl_base.h"

class CModularityFloatWindow : public DuiLib::WindowImplBase, public IFloatWindow {
 public:
  static CModularityFloatWindow* GetInstance();

  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"Modularity"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Modularity\\ModularityFloatWindow.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  CModularityFloatWindow() = default;
};
