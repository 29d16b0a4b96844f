// The phone's laser dot over the show: a 20 x 20 top-most tool window that
// never takes the focus, centred on the point the phone aims at. One window
// for the process, made when the resource bar starts and kept to the end.
//
// Its window belongs to the UI thread: MoveTo and Hide called there act at
// once; called from another thread (the phone handlers) they are posted to
// the UI thread's queue and act there, in order.
#pragma once

#include "platform/dui/window_impl_base.h"

class CLaserPointerUI : public DuiLib::WindowImplBase {
 public:
  static CLaserPointerUI* GetInstance();
  // Makes the hidden window, once; the thread that makes it is its UI thread.
  void CreateHidden();
  void MoveTo(int x, int y);
  void Hide();
  POINT TopLeft() const { return POINT{m_nLeft, m_nTop}; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"LaserPointerUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"LaserPointer\\LaserPointer.xml"; }
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  CLaserPointerUI() = default;
  bool OnItsThread() const;
  void Place(int x, int y);

  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nWidth = 20;
  int m_nHeight = 20;
};
