#include "misc/help/untitled_window.h"

#include "account/login/skin_control.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "misc/help/click_trace.h"
#include "platform/win/messages.h"

namespace {

constexpr intptr_t kNewPresentation = 0;
constexpr intptr_t kOpenPresentation = 1;

}  // namespace

HWND CUntitledWindow::Create(HWND parent) {
  return DuiLib::WindowImplBase::Create(parent, L"UntitledWindow", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                        0);
}

void CUntitledWindow::InitWindow() {
  m_newButton = &account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"NewBtn", L"Control");
  m_openButton = &account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"OpenBtn", L"Button");
  m_layout = &account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"untitledlayout",
                                                                 L"VerticalLayout");
  m_layout->SetVisible(false);
}

void CUntitledWindow::ShowWindow(bool show) { DuiLib::WindowImplBase::ShowWindow(show, false); }

void CUntitledWindow::ShowContentAreas() {
  if (m_newButton == nullptr) return;
  m_newButton->SetEnabled(true);
  m_openButton->SetEnabled(true);
}

void CUntitledWindow::ShowThirdArea() {
  if (m_layout != nullptr) m_layout->SetVisible(true);
}

void CUntitledWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  if (msg.pSender == m_openButton) {
    TraceClick(msg);
    BroadcastEvent(event_id::kPresentationOperation, kOpenPresentation, 0);
  } else if (msg.pSender == m_newButton) {
    TraceClick(msg);
    m_newButton->SetEnabled(false);
    BroadcastEvent(event_id::kPresentationOperation, kNewPresentation, 0);
    DuiLib::WindowImplBase::ShowWindow(false, false);
  }
}
