// The start window that fills the frame's view while no presentation is
// open: a new presentation or open one. Its buttons ask the frame by event
// 1003 (0 new, 1 open); "new" also hides the window and stays disabled until
// the view shows the window again. Made once, as a child of the main window,
// and kept while the view lives. UI thread only.
#pragma once

#include "app/services/view_services.h"
#include "platform/dui/window_impl_base.h"

class CUntitledWindow : public DuiLib::WindowImplBase, public IUntitledWindow {
 public:
  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND parent) override;
  void ShowWindow(bool show) override;
  // Both buttons enabled again.
  void ShowContentAreas() override;
  // The buttons' layout, hidden until the view shows it.
  void ShowThirdArea() override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"UntitledWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Untitled\\Untitled.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  DuiLib::CControlUI* m_newButton = nullptr;
  DuiLib::CControlUI* m_openButton = nullptr;
  DuiLib::CControlUI* m_layout = nullptr;
};
