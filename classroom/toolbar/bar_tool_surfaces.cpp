#include "classroom/toolbar/bar_tool_surfaces.h"

#include "app/services/blackboard_tool.h"
#include "app/services/kyr_player.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr UINT kRaiseQuietly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

}  // namespace

bool CBarToolSurfaces::ApplyToPanel(const SToolModeRule& rule, bool open) {
  CExternPanelManager& panels = CExternPanelManager::GetInstance();
  if (!panels.Panel() && open) panels.ShowPanel(panels.m_dwPenColor, !KyrPlayerSlot::Get().IsNeedTopmostPen(), true);
  CPanelWindowUI* panel = panels.Panel();
  CPanelViewUI* view = panel ? panel->GetPanelView() : nullptr;
  if (!view) return false;
  view->SetBkColor(rule.panelBackground);
  view->m_nMode = rule.panelMode;
  // The panel takes the pointer where its pixels are not clear, as the X server knows them from its last frame: a
  // repaint left for later lets the stroke she starts at once through to the show, which turns the slide.
  UpdateWindow(panel->GetHWND());
  if (rule.mode == EToolMode::kPointer) return true;
  // A drawing panel takes every drag over the show: it goes over the show again, whatever came to the front
  // meanwhile, and the bar over it. It takes the keyboard too: a window manager keeps a full screen show that holds
  // the keyboard (after a click of hers that reached it) in front of every other window, whatever is raised.
  SetForegroundWindow(panel->GetHWND());
  SetWindowPos(panel->GetHWND(), HWND_TOP, 0, 0, 0, 0, kRaiseQuietly);
  if (HWND bar = CScreenInstrumentUI::CurrentWindow()) SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, kRaiseQuietly);
  return true;
}

bool CBarToolSurfaces::ApplyToBoard(const SToolModeRule& rule) {
  IBlackBoardTool& board = BlackBoardToolSlot::Get();
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  const bool takes = rule.mode == EToolMode::kPointer ? board.IsOpened() : bar && bar->IsBlackboardOnTop();
  if (takes) board.SetDrawMode(rule.panelMode);
  return takes;
}

void CBarToolSurfaces::SetShowPointer(int type) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
    manager->SetPointerTypeByThread(type);
  }
}
