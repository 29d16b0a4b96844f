/*
 * Forwards the frame's calls to the one CNoviceGuideManager, which holds all guide state;
 * LoadTaskList comes first, as the other calls find no task until the list is loaded.
 */
#include "misc/novice/novice_guide_service.h"

#include "misc/novice/novice_guide.h"
#include "misc/novice/novice_guide_ui.h"

void CNoviceGuideService::LoadTaskList() {
  CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
  // The maker is in place before a task can start, since a step opened without one gets no bubble.
  manager.SetBubbleMaker(
      [](CGuideStep& step, DuiLib::CControlUI* anchor) -> INoviceGuideBubble* { return CNoviceGuideUI::Make(step, anchor); });
  manager.LoadMain();
}

void CNoviceGuideService::AttachTitleBar(HWND frame) { CNoviceGuideManager::GetInstance()->AttachTitleBar(frame); }

void CNoviceGuideService::StartTask(const std::wstring& task, int kind) {
  // With no container, a rescan looks for the anchor in the registry or the task's window.
  CNoviceGuideManager::GetInstance()->StartTask(task, kind, nullptr);
}

void CNoviceGuideService::OnGuidedWindowCreated(DuiLib::WindowImplBase* window) {
  CNoviceGuideManager::GetInstance()->OnWindowCreated(window);
}

void CNoviceGuideService::OnGuidedWindowDestroyed(DuiLib::WindowImplBase* window) {
  CNoviceGuideManager::GetInstance()->OnWindowDestroyed(window);
}

void CNoviceGuideService::OnGuidedWindowShown(DuiLib::WindowImplBase* window, bool show) {
  CNoviceGuideManager::GetInstance()->OnWindowShown(window, show);
}

void CNoviceGuideService::StartGuide(const std::wstring& task, int kind, DuiLib::CControlUI* container) {
  CNoviceGuideManager::GetInstance()->StartTask(task, kind, container);
}
