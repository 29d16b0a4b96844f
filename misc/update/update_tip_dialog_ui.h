// The small tip by the frame's top-left corner once an update is ready: it
// greets the teacher by name and offers to restart into the new version now
// ("startNewApp", event 1005 with 0) or later ("onLater"). Each time it is
// shown it reads the logged-in name again, since the teacher may have logged
// on since. The frame places and shows it through its window slot.
//
// UI thread only. GetInstance gives the one tip, made on first use and kept
// to the end of the program; its buttons hide it.
#pragma once

#include "app/services/float_windows.h"
#include "platform/dui/window_impl_base.h"

class CUpdateTipDialogUI : public DuiLib::WindowImplBase, public IFloatWindow {
 public:
  static CUpdateTipDialogUI* GetInstance();

  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) override;
  void ShowUserName();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"UpdateTipDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"TopBar\\updatetip.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
};
