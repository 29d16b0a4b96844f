// The dark backdrop over the show's monitor behind the magic pen's zoom view:
// at most one at a time, made per selection, deleted when the pen closes
// (its zoom view with it). A click on it brings the view back to the front;
// a close request on it changes nothing.
#pragma once

#include "classroom/magicpen/magic_pen_geometry.h"
#include "platform/dui/window_impl_base.h"

class CMagicPen_View;

class CMagicPen_Altha : public DuiLib::WindowImplBase {
 public:
  // Over the monitor, owned by the selection window; any earlier one goes first.
  static CMagicPen_Altha* Create(HWND owner, const RECT& monitor);
  static CMagicPen_Altha* Instance() { return s_instance; }
  static void DeleteInstance();

  void ShowZoomView(int left, int top, int width, int height, HWND owner);
  CMagicPen_View* ZoomView() const { return m_zoomView; }
  SIZE ZoomSize() const { return m_zoomSize; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"MagicPen_Altha"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"MagicPen\\MagicPen_Altha.xml"; }
  LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  explicit CMagicPen_Altha(const RECT& monitor) : m_monitor(monitor) {}
  ~CMagicPen_Altha() override;
  void DeleteZoomView();

  static CMagicPen_Altha* s_instance;

  CMagicPen_View* m_zoomView = nullptr;
  RECT m_monitor{};
  SIZE m_zoomSize{};
};
