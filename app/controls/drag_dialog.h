// The small borderless window that shows a resource card's picture under
// the pointer while the card is dragged. Made once, then only shown (with
// focus) and hidden (when it loses the focus); its user moves and sizes it.
#pragma once

#include "platform/dui/window_impl_base.h"

class CDragDialogUI : public DuiLib::WindowImplBase {
 public:
  void ShowDragWindow(HWND owner);
  // The window must exist: callers show it first.
  void SetDragImage(const wchar_t* image);
  // Where the user keeps its pointer to this window.
  void SetUserSlot(CDragDialogUI** slot) { m_userSlot = slot; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"DragDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Drag\\Drag.xml"; }
  void InitWindow() override;
  LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) override;

 private:
  DuiLib::CDuiString m_image;
  CDragDialogUI** m_userSlot = nullptr;
};
