#include "app/frame/routing/slide_show_end.h"

#include "app/frame/main_frame.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/frame_services.h"
#include "app/services/show_services.h"
#include "app/services/ui_command_services.h"
#include "app/tools/video_player_helper.h"
#include "core/process/process_lookup.h"
#include "ppt/controller/ppt_shared_state.h"

void EndSlideShowFromFrame(CMainFrame& frame) {
  IUICommandServices& tools = UICommandServicesSlot::Get();
  if (ScreenInstrumentUISlot::Get().Exists()) tools.StopShowToolBarTimer();
  NewWordActivateUISlot::Get().NotifyPageChange();
  NewWordActivateUISlot::Get().Refresh();
  NewWebQuestionUISlot::Get().Refresh();
  NewOcxQuestionUISlot::Get().Refresh();
  CVideoPlayerHelper().Close();
  frame.ClosePanomira();
  frame.Close3DAmination();
  frame.CloseBeakron();
  frame.ClosePresentationPlayer();
  KillProcessByName(L"Lessoria.exe", true);
  const HWND show = g_hSlideShowWnd.load();
  if (show != nullptr && ::IsWindow(show)) ::SetForegroundWindow(show);
  PresentationControlSlot::Get().StopPlay();
  tools.SendCubeshowEnd();
}
