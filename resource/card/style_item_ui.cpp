#include "resource/card/style_item_ui.h"

#include "resource/card/item_menu_ui.h"

CStyleItemUI::CStyleItemUI(ComponentPtr chain) : m_chain(std::move(chain)) {}

CStyleItemUI::~CStyleItemUI() {
  if (m_handler != nullptr) std::exchange(m_handler, nullptr)->OnDetach(this);
  ForgetOpenMenuHolder(this);
}

void CStyleItemUI::DoInit() {
  DuiLib::CContainerUI::DoInit();
  if (m_chain) {
    m_chain->Build(this, this);
    SetFixedHeight(m_chain->GetHeight());
  }
  OnInit += DuiLib::MakeDelegate(this, &CStyleItemUI::OnInitFired);
}

// The card is one of its handler's holders: a card handed another handler lets go
// of the one it had, which ends that handler when no other card holds it.
void CStyleItemUI::SetHandler(IItemHandler* handler) {
  IItemHandler* previous = std::exchange(m_handler, handler);
  if (handler != nullptr) handler->Add(this);
  if (previous != nullptr && previous != handler) previous->OnDetach(this);
}

bool CStyleItemUI::OnInitFired(void*) {
  OnCardInit();
  return true;
}

void CStyleItemUI::OnCardInit() {
  if (m_handler == nullptr) return;
  m_handler->SetTrigger(this);
  m_handler->OnAttach(this);
}

void SendNotifiesTo(DuiLib::CControlUI* control, IControlDelegate* delegate) {
  control->OnNotify += DuiLib::CDelegate(delegate, [delegate](void* notify) {
    return delegate->HandleNotify(*static_cast<DuiLib::TNotifyUI*>(notify));
  });
}

void SendEventsTo(DuiLib::CControlUI* control, IControlDelegate* delegate) {
  control->OnEvent += DuiLib::CDelegate(delegate, [delegate](void* event) {
    return delegate->HandleEvent(*static_cast<DuiLib::TEventUI*>(event));
  });
}
