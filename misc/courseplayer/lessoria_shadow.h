// The dimming shadow the course player shows over the main window: a
// disabled popup owned by the main window, so that nothing behind the player
// takes a click while a page shows. One per process, kept until exit. UI
// thread only.
#pragma once

#include "platform/dui/window_impl_base.h"

class CLessoriaShadow : public DuiLib::WindowImplBase {
 public:
  static CLessoriaShadow* GetInstance();

  // Covers the main window (a maximised one less its hidden frame) and puts
  // the player, when it has a window, above everything.
  void ShowLessoriaShadow(HWND player);
  void HideLessoriaShadow();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"LessoriaShadow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Lessoria\\LessoriaShadow.xml"; }
  void InitWindow() override;

 private:
  DuiLib::CControlUI* m_layout = nullptr;
};
