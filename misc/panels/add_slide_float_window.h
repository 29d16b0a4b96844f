// The floating bar over the lower left of the host's slide area: add a
// slide, connect a phone, start the slide show. The frame makes, places and
// shows it (its guide task is named after the window class, "AddSlide"). One
// per process, kept until exit. UI thread only.
#pragma once

#include "app/guide/window_novice_guide_impl.h"
#include "app/services/float_windows.h"

class CAddSlideFloatWindow : public WindowNoviceGuideImpl, public IFloatWindow {
 public:
  static constexpr UINT kUiCommandMessage = 2027;
  static constexpr WPARAM kConnectPhoneCommand = 20;
  static constexpr WPARAM kPlayCommand = 19;

  static CAddSlideFloatWindow* GetInstance();

  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"AddSlide"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"AddSlide\\AddSlideFloatWindow.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
};
