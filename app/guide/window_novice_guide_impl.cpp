#include "app/guide/window_novice_guide_impl.h"

#include "app/services/frame_services.h"
#include "platform/win/messages.h"

void WindowNoviceGuideImpl::StartGuide(int kind, DuiLib::CControlUI* container) {
  NoviceGuideSlot::Get().StartGuide(GetWindowClassName(), kind, container);
}

LRESULT WindowNoviceGuideImpl::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  const LRESULT result = DuiLib::WindowImplBase::OnCreate(message, wParam, lParam, handled);
  if (m_PaintManager.GetRoot() != nullptr) NoviceGuideSlot::Get().OnGuidedWindowCreated(this);
  return result;
}

LRESULT WindowNoviceGuideImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DuiLib::WindowImplBase::HandleMessage(message, wParam, lParam);
  if (message == WM_SHOWWINDOW) NoviceGuideSlot::Get().OnGuidedWindowShown(this, wParam != FALSE);
  return result;
}

void WindowNoviceGuideImpl::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  ReportGuidedWindowGone();
}

void WindowNoviceGuideImpl::ReportGuidedWindowGone() { NoviceGuideSlot::Get().OnGuidedWindowDestroyed(this); }
