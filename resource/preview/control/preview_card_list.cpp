/*
 * Keeps raw card pointers and hooks each card's destroy event, so a slot turns null when its card
 * goes and the later indexes stay put.
 */
#include "resource/preview/control/preview_card_list.h"

#include "resource/card/style_item_ui.h"

void CPreviewCardList::Set(const std::vector<DuiLib::CControlUI*>& controls) {
  Forget();
  for (DuiLib::CControlUI* control : controls) {
    auto* card = dynamic_cast<CStyleItemUI*>(control);
    if (card == nullptr) continue;
    card->OnDestroy += DuiLib::CDelegate(this, [this](void* gone) {
      for (CStyleItemUI*& kept : m_cards) {
        // No early exit: a card listed twice has both slots emptied.
        if (static_cast<DuiLib::CControlUI*>(kept) == static_cast<DuiLib::CControlUI*>(gone)) kept = nullptr;
      }
      return true;
    });
    m_cards.push_back(card);
  }
}

void CPreviewCardList::Forget() {
  for (CStyleItemUI* card : m_cards) {
    // A card may outlive the list, and a delegate left on it would call back into freed memory.
    if (card != nullptr) card->OnDestroy -= this;
  }
  m_cards.clear();
}

CStyleItemUI* CPreviewCardList::At(int index) const {
  return index >= 0 && index < Count() ? m_cards[static_cast<size_t>(index)] : nullptr;
}

IItemHandler* CPreviewCardList::HandlerOf(int index) const {
  const CStyleItemUI* card = At(index);
  return card != nullptr ? card->GetHandler() : nullptr;
}
