// The main frame as the presentation layer's neighbour for what its event
// side asks of the frame: take the host's window in, watch the host's left
// dock, switch the caption buttons, show or hide the start window, lay the
// side panel out again and put floating windows away. The host's events come
// on the host's threads, so each ask is posted to the frame and done on the
// UI thread; the rest of the neighbour stays the layer's default. Installed
// by start-up once the frame exists.
#pragma once

#include "ppt/controller/ppt_neighbours.h"

class CFrameHostNeighbours : public IPPTNeighbours {
 public:
  HWND MainFrameWindow() override;
  bool IsMainFramePopupActive() override;
  void AttachPPTWindow(HWND hostWindow) override;
  void EnableCaptionButtons(bool enable) override;
  void SetActiveViewFlag(bool active) override;
  void RecalcLayout() override;
  void StartDockWatch() override;
  void HideExercisesEditWindow() override;
  void HideVRDistributeWindow() override;
};
