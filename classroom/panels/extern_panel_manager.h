// The one transparent drawing panel over a slide show that scripts, the
// teacher's phone and the show's pen tools share. The manager owns the brush
// panel window, keeps the panel's pen colour (GDI order, as the tools give
// it) and width, keeps the panel's strokes per slide, and tells the scripts
// of each show, close and clear that they did not ask for themselves: an
// action done for a script's own event is not raised back, so two computers
// never echo each other. One instance per process; UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/extern_panels.h"
#include "app/services/lua_wrapper.h"
#include "classroom/ink/shape_handle.h"
#include "platform/win/win_types.h"

class CPanelWindowUI;
class IShape;

class CExternPanelManager : public CLua_Wrapper, public IExternPanels {
 public:
  static CExternPanelManager& GetInstance();
  // Start-up makes the manager the program's panels, so scripts and tools reach it.
  static void Install();

  int ShowPanel(uint32_t color, bool showToolStrip, bool rememberColor) override;
  void ClosePanel() override;
  int ClearPanel() override;
  // Not taken without a panel.
  ShapeHandle AddShape(std::unique_ptr<IShape> shape);
  bool AddPoint(ShapeHandle stroke, int x, int y);
  void TagLastShape(int strokeId);
  bool IsPanelShown() const override;
  void SetPanelColor(uint32_t color) override;
  void SavePageShapes(int page) override;
  void RestorePageShapes(int page) override;

  void OnLuaEvent(const std::string& name, const std::string& argument) override;

  // The live panel, or null when none is open.
  CPanelWindowUI* Panel() const;
  // A tool window over the show that closes gives the foreground back: to the open drawing panel, which passes the
  // show's keys on, or the show, brought to the front with it, would cover the panel and its ink; else to the show.
  void GiveTheForegroundBack();

  uint32_t m_dwPenColor = 0x4437EA;
  int m_nPenWidth = 3;

 private:
  CExternPanelManager();
  int ShowPanel(uint32_t color, bool showToolStrip, bool rememberColor, bool raise);
  void ClosePanel(bool raise);
  int ClearPanel(bool raise);

  HWND m_hPanelWnd = nullptr;
  CPanelWindowUI* m_pPanelWnd = nullptr;
};
