// CAboutDlg: the about box, shown modally over the main window: the program's
// icon, its name and its build label on two lines, and an OK button. Escape,
// Return and the button all close it. UI thread only.
#pragma once

#include "platform/dui/window_impl_base.h"

class CAboutDlg : public DuiLib::WindowImplBase {
 public:
  // The box's result: IDOK (1) once closed.
  UINT DoModal(HWND owner);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"AboutDlg"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"About\\AboutDlg.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
};
