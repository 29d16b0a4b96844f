// The main frame as the presentation layer's neighbour for what its event
// side asks of the frame: take the host's window in, watch the host's left
// dock, switch the caption buttons, show or hide the start window, lay the
// side panel out again, show the exercise and classroom-play windows for the
// selected slide and put floating windows away; whether a save the host
// reports is the frame's own; which modules the settings show; and the
// scripts that wait on the show. The host's events come on the host's threads, so each ask of
// the frame is posted to it and done on the UI thread; the rest of the
// neighbour stays the layer's default. Installed by start-up once the frame exists.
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
  void HideNormalEditState() override;
  void ShowExercisesEditWindow(const std::wstring& page, bool isTool, const std::wstring& toolType) override;
  void ShowClassroomPlayWindows(const std::wstring& marker, int slideIndex) override;
  bool IsModuleVisible(const std::wstring& module) override;
  bool TakeOwnSaveFlag() override;
  // The scripts' waits are the Lua manager's; waking one is safe from the host's threads.
  void WakeLuaWaiter(const std::wstring& name) override;
  // The picture a control command put into the slide, shown over the show by the image control.
  void OpenImage(HWND owner, const std::wstring& path, float left, float top, float width, float ratio) override;
};
