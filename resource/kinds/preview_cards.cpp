#include "resource/kinds/preview_cards.h"

#include <string_view>

#include "platform/dui/container_ui.h"
#include "resource/card/style_item_ui.h"

std::vector<DuiLib::CControlUI*> CardsBeside(CStyleItemUI* trigger, const wchar_t* handlerClass, int& current) {
  current = 0;
  std::vector<DuiLib::CControlUI*> cards;
  auto* list = trigger != nullptr ? dynamic_cast<DuiLib::CContainerUI*>(trigger->GetParent()) : nullptr;
  if (list == nullptr) return cards;
  for (DuiLib::CControlUI* item : list->Items()) {
    auto* card = dynamic_cast<CStyleItemUI*>(item);
    IItemHandler* handler = card != nullptr ? card->GetHandler() : nullptr;
    if (handler == nullptr || std::wstring_view(handler->GetClassName()) != handlerClass) continue;
    if (card == trigger) current = static_cast<int>(cards.size());
    cards.push_back(card);
  }
  return cards;
}
