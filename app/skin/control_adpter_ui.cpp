#include "app/skin/control_adpter_ui.h"

#include "app/skin/dui_button.h"
#include "platform/win/window_placement.h"

void CControlAdpterUI::BindCaptionButton(const CDUIButton* button) {
  m_button = button;
  m_boundToButton = button != nullptr;
}

void CControlAdpterUI::BindWindow(HWND window) {
  m_window = window;
  m_boundToWindow = window != nullptr;
}

const RECT& CControlAdpterUI::GetPos() const {
  if (m_boundToButton) {
    m_pos = m_button->rect;
  } else if (m_boundToWindow) {
    GetWindowRect(m_window, &m_pos);
  } else {
    m_pos = DuiLib::CButtonUI::GetPos();
  }
  return m_pos;
}

void CControlAdpterUI::FireClick() {
  if (OnNotify.IsEmpty()) return;
  DuiLib::TNotifyUI click;
  click.sType = L"click";
  OnNotify(&click);
}
