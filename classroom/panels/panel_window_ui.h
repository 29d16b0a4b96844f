// The brush panel: a borderless window over a whole monitor with one drawing
// view, on which a drawing script and the teacher draw together. Strokes the
// script sends as brush stroke batches ("lua_BrushPanel") are drawn on the
// view; the teacher's strokes go back to the script through the overlay ink
// window. At most one panel is open; it deletes itself when its window goes.
// UI thread only.
#pragma once

#include <memory>
#include <string>

#include "app/services/lua_wrapper.h"
#include "classroom/ink/panel_view_ui.h"
#include "platform/dui/window_impl_base.h"

class CPanelWindowUI : public DuiLib::WindowImplBase, public CLua_Wrapper {
 public:
  // Posted to the show's tool bar when the teacher closes the panel by its own close button, or the window
  // manager's: the bar puts the drawing tool down with it, or the pen still chosen would let the next drags through
  // to the show.
  static constexpr UINT kClosedByItsButtonMessage = 0x8000 + 0x0162;

  CPanelWindowUI();
  ~CPanelWindowUI() override;

  // The open panel, or null.
  static CPanelWindowUI* Current();

  void Show(HWND parent, bool showTopLayout);
  // A tool's colour (GDI order) becomes the view's pen colour.
  void SetPenColor(uint32_t color);
  ShapeHandle AddShape(std::unique_ptr<IShape> shape);
  // Closed by the teacher: the phones are told.
  void ClosePanel();
  bool IsShown() const { return m_bShown; }
  // The panel over the show holds the keyboard, which it passes on to the bar, and lies under the bar only.
  void TakeTheForeground();
  CPanelViewUI* GetPanelView() const { return m_pPanelView; }

  void OnLuaEvent(const std::string& name, const std::string& argument) override;
  // False when the batch is refused: not JSON, or not an array.
  bool DrawScriptBatch(const std::string& argument);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CPanelWindowUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\PanelWindow.xml"; }
  void OnFinalMessage(HWND hwnd) override;
  void InitWindow() override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM) override { return FALSE; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;

 private:
  void HideAndDestroy();
  // The teacher's close: the phones and the bar are told.
  void CloseAsTheTeacherAsked();

  DuiLib::CControlUI* m_pTopLayout = nullptr;
  CPanelViewUI* m_pPanelView = nullptr;
  bool m_bShown = false;
  ShapeHandle m_scriptStroke;
};
