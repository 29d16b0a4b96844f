#include "classroom/tools/interact_tool_actions.h"

#include "app/services/blackboard_tool.h"
#include "app/services/magic_pen_tool.h"
#include "app/services/spotlight_tool.h"
#include "app/services/ui_command_services.h"
#include "account/client/zv_cloud_user.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "classroom/browser/new_word_activate_ui.h"
#include "classroom/desktop/desktop_instrument_ui.h"
#include "classroom/team/random_team_ui.h"
#include "classroom/timer/timer_ui.h"
#include "classroom/toolbar/animated_image_player.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "cloud/current/current_chapter.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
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

// The address carries the teacher's token and key: it goes to the page and nowhere else, never to the log.
int ShowHomeworkComment() {
  CZVCloudUser& user = *GetCloudUserService();
  const std::optional<std::wstring> address = BuildHomeworkCommentAddress(
      {GetAppSettings()->ReadString(setting::kHomeworkHost), user.GetAccessToken(), user.GetMacKey(),
       GetCurrentBookGuid(), GetCurrentChapterGuid(), user.GetClassId()});
  if (!address) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"homework comments: the page's address is too long");
    return 0;
  }
  CNewWordActivateUI* window = CNewWordActivateUI::GetInstance();
  window->CreateOnMonitor();
  window->ShowUrl(*address);
  return 1716;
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

std::optional<std::wstring> BuildHomeworkCommentAddress(const SHomeworkQuery& query) {
  const auto value = [](const std::wstring& text) { return UrlEncodeComponent(WideToUtf8(text)); };
  std::wstring address = query.host + L"?token=" + value(query.token) + L"&mac_key=" + value(query.macKey) +
                         L"&tmaterial_id=" + value(query.bookGuid) + L"&chapter_id=" + value(query.chapterGuid) +
                         L"&class_id=" + value(query.classId);
  if (address.size() > kMaxHomeworkAddress) return std::nullopt;
  return address;
}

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
    case 104:
      return ShowHomeworkComment();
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
