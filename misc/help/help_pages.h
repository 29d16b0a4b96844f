// The help menu's two plain pages, laid over the main frame as pop-ups and
// not modal: the about window (the program's version and build label) and
// the contact window (a fixed skin). Their close button closes them; each
// deletes itself after its last message, so every opening makes a new one.
// UI thread only.
#pragma once

#include "platform/dui/window_impl_base.h"

// The close handler both pages share: a click from "btnClose" (any letter
// case) leaves its trace line and closes the window with 1.
class CHelpPageUI : public DuiLib::WindowImplBase {
 protected:
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  void OnFinalMessage(HWND window) override;
};

class CAboutDialogUI : public CHelpPageUI {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"AboutDialog"; }
  DuiLib::CDuiString GetSkinFile() override { return L"About\\About.xml"; }
  // "lblVersion" shows "(" + the program's version + ")", "lblBuild" the build label.
  void InitWindow() override;
};

class CContactUsUI : public CHelpPageUI {
 protected:
  const wchar_t* GetWindowClassName() const override { return L"CContactUsDlg"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ContactUs\\ContactUs.xml"; }
};
