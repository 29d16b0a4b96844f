// The magic pen's zoom view: the captured selection three times larger, with
// a close button; dragged anywhere but on the button. While it shows it is in
// the top-most window list, so the show's tool bar keeps it in front. Its
// close button and Esc end the whole magic pen (the selection window is told
// to close); Alt+F4 does nothing.
#pragma once

#include "classroom/magicpen/magic_pen_geometry.h"
#include "platform/dui/window_impl_base.h"

class CMagicPen_View : public DuiLib::WindowImplBase {
 public:
  // Owned by the backdrop; null when the window cannot be made.
  static CMagicPen_View* Create(HWND backdrop);
  ~CMagicPen_View() override;

  // Shows the capture file in the picture laid out for the selection; the
  // owner is the selection window that a close goes to.
  void SetZoomImage(const SMagicPenSelection& selection, const SMagicPenZoom& zoom, HWND owner);
  // Out of the top-most list, the view closed, the magic pen told to close.
  void CloseWithPen();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"MagicPen_View"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"MagicPen\\MagicPen_View.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  CMagicPen_View() = default;
  void LeaveTopWindowList();

  SMagicPenSelection m_selection;
  DuiLib::CControlUI* m_closeButton = nullptr;
  DuiLib::CControlUI* m_picture = nullptr;
  HWND m_owner = nullptr;
  HWND m_listed = nullptr;  // as entered in the top-most list
};
