// The usual toolkit window: on WM_CREATE it loads GetSkinFile from
// GetSkinFolder under the resource path into its paint manager, registers
// itself for notices and calls InitWindow; messages go to
// HandleCustomMessage first, then to the paint manager; notices reach Notify.
// Once the window was first shown, OnShown runs from its message loop. It
// answers probing requests while they are enabled (window_probe.h).
#pragma once

#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_wnd.h"

namespace DuiLib {

class WindowImplBase : public CWindowWnd, public INotifyUI, public IDialogBuilderCallback {
 public:
  CPaintManagerUI& GetPaintManager() { return m_PaintManager; }

 protected:
  virtual CDuiString GetSkinFolder() = 0;
  virtual CDuiString GetSkinFile() = 0;
  virtual void InitWindow() {}
  virtual void OnShown() {}
  void Notify(TNotifyUI&) override {}
  CControlUI* CreateControl(const wchar_t*) override { return nullptr; }
  virtual LRESULT HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    return 0;
  }
  virtual LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
  virtual LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    return 0;
  }
  virtual LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    return 0;
  }
  virtual LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    return 0;
  }
  // Return and Escape pressed in the window: handled (true) keeps them from the controls.
  // By default Escape is swallowed and Return goes on to the focused control.
  virtual LRESULT ResponseDefaultKeyEvent(WPARAM key);
  // Sees every message first; setting `handled` ends its handling with the result.
  virtual LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  CPaintManagerUI m_PaintManager;

 private:
  bool m_bShown = false;
};

}  // namespace DuiLib
