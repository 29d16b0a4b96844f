#include "classroom/tools/interact_tool_actions.h"

#include "app/services/blackboard_tool.h"
#include "app/services/magic_pen_tool.h"
#include "app/services/spotlight_tool.h"
#include "app/services/ui_command_services.h"
#include "app/settings/app_settings.h"
#include "classroom/desktop/desktop_instrument_ui.h"
#include "classroom/team/random_team_ui.h"
#include "classroom/timer/timer_ui.h"
#include "classroom/toolbar/animated_image_player.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

struct SPlugInEvent {
  int toolId;
  int event;
};
constexpr SPlugInEvent kPlugInEvents[] = {{1, 1704}, {2, 1705}, {3, 1714}, {4, 1707},  {5, 1715},
                                          {7, 1708}, {8, 1709}, {9, 1710}, {10, 1711}, {11, 1713}};

int ToggleSpotLight() {
  ISpotLightTool& light = SpotLightToolSlot::Get();
  const bool show = !light.IsShown();
  light.ShowSpotLight(show);
  return show ? 1702 : 0;
}

int OpenBlackBoard() {
  IBlackBoardTool& board = BlackBoardToolSlot::Get();
  if (!board.IsOpened()) {
    board.OpenBlackBoard();
    return 1703;
  }
  board.SetDrawMode(2);
  if (HWND window = board.BoardWindow()) SetFocus(window);
  return 0;
}

int RunAnimationPlayer(int toolId) {
  RunAnimatedImagePlayer(std::to_wstring(toolId - 102));
  return 1098 + toolId;
}

int ShowPhoneConnection(HWND holder) {
  if (!GetAppSettings()->IsModuleVisible(L"Module_MobileConnect")) return 0;
  RECT frame{};
  if (holder) GetWindowRect(holder, &frame);
  UICommandServicesSlot::Get().ShowPhoneConnection(frame);
  return 1006;
}

// The picker keeps clear of the tool bar's visible column, the left one first.
void OpenTeamPicker() {
  if (CRandomTeamUI* shown = CRandomTeamUI::Existing(); shown && shown->GetHWND() && IsWindowVisible(shown->GetHWND())) {
    shown->RestoreFromPanel();
    return;
  }
  CRandomTeamUI* picker = CRandomTeamUI::GetInstance();
  if (CScreenInstrumentUI* bar = CScreenInstrumentUI::Current()) {
    RECT column = bar->GetLeftToolsRect();
    if (column.right <= column.left) column = bar->GetRightToolsRect();
    if (column.right > column.left) {
      POINT topLeft{column.left, column.top}, bottomRight{column.right, column.bottom};
      ClientToScreen(bar->GetHWND(), &topLeft);
      ClientToScreen(bar->GetHWND(), &bottomRight);
      picker->SetAnchorRect(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    }
  }
  picker->ShowFirstDialog();
}

}  // namespace

int PlugInToolStatisticsEvent(int toolId) {
  for (const SPlugInEvent& entry : kPlugInEvents) {
    if (entry.toolId == toolId) return entry.event;
  }
  return 0;
}

int RunOwnClassroomTool(int toolId, HWND holder, CInstrumentView*) {
  switch (toolId) {
    case 100:
      MagicPenToolSlot::Get().ShowMagicPen();
      return 1701;
    case 101:
      return ToggleSpotLight();
    case 102:
      return OpenBlackBoard();
    case 103:
      CDesktopInstrumentUI::Open();
      return 1712;
    case 105:
      CTimerUI::GetInstance()->Show();
      return 1717;
    case 106:
    case 107:
    case 108:
      return RunAnimationPlayer(toolId);
    case 109:
      return ShowPhoneConnection(holder);
    case 112:
      OpenTeamPicker();
      return 0;
    default:
      return 0;
  }
}
