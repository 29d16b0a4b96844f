// CWndShadow: a translucent black layer over an owner window's rectangle
// around a dialog, leaving the dialog's own area clear, so a modal box stands
// out from the window behind it. The layer is a layered popup owned by the
// dialog; the dialog's window procedure is subclassed so the layer follows it:
// it hides while the dialog is minimised, maximised or hidden, is drawn again
// when the dialog shows, grows or is moved, and goes with the dialog.
//
// The object is embedded in the dialog that uses it; the caller copies the
// owner window's rectangle into `overlayRect` before Create. UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "platform/win/window.h"

class CWndShadow {
 public:
  CWndShadow() = default;
  virtual ~CWndShadow() = default;

  // Once at start-up; false when already done or the system has no UpdateLayeredWindow.
  static bool Initialize(HINSTANCE instance);
  void Create(HWND dialog);
  // Draws the layer for the dialog's current place and gives it to the layer window.
  void Update(HWND dialog);
  static std::map<HWND, CWndShadow*>& GetShadowMap();

  RECT overlayRect;  // screen coordinates: the area to darken
  HWND shadowWnd = nullptr;

 private:
  static LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT ShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnParentMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowLayer(bool show);

  WNDPROC previousParentProc = nullptr;
  BYTE status = 0;  // 1 enabled, 2 shadow visible, 4 dialog visible
  int8_t shadowSize = 0;
  int8_t xOffset = 5;
  int8_t yOffset = 5;
  LPARAM lastParentSize = 0;
  bool updatePending = false;
};
