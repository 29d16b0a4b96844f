#include "resource/listbar/bar/action_items.h"

void CListBarButtonItem::DoInit() {
  CListBarItem::DoInit();
  DuiLib::CControlUI* button = FindSubControl(m_button);
  if (button == nullptr) return;
  button->OnNotify += DuiLib::CDelegate(this, [this](void* param) {
    if (static_cast<DuiLib::TNotifyUI*>(param)->sType == L"click" && !m_clickListeners.IsEmpty()) {
      DuiLib::CDuiString empty;
      m_clickListeners(&empty);
    }
    return true;
  });
}
