// The novice guide as the frame and start-up reach it: the program's guide
// files, bubbles drawn by CNoviceGuideUI.
#pragma once

#include "app/services/frame_services.h"

class CNoviceGuideService : public INoviceGuide {
 public:
  void LoadTaskList() override;
  void AttachTitleBar(HWND frame) override;
  void StartTask(const std::wstring& task, int kind) override;
  void OnGuidedWindowCreated(DuiLib::WindowImplBase* window) override;
  void OnGuidedWindowDestroyed(DuiLib::WindowImplBase* window) override;
  void OnGuidedWindowShown(DuiLib::WindowImplBase* window, bool show) override;
  void StartGuide(const std::wstring& task, int kind, DuiLib::CControlUI* container) override;
};
