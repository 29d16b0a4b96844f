// The side panel's cards a preview pages through, in panel order. A card the
// panel destroys meanwhile (its list reloaded) is forgotten in its place, so
// the preview never reaches it. UI thread only.
#pragma once

#include <vector>

namespace DuiLib {
class CControlUI;
}
class CStyleItemUI;
class IItemHandler;

class CPreviewCardList {
 public:
  CPreviewCardList() = default;
  CPreviewCardList(const CPreviewCardList&) = delete;
  CPreviewCardList& operator=(const CPreviewCardList&) = delete;
  ~CPreviewCardList() { Forget(); }

  // The style cards among controls; the others are left out.
  void Set(const std::vector<DuiLib::CControlUI*>& controls);
  void Forget();
  const std::vector<CStyleItemUI*>& Cards() const { return m_cards; }
  int Count() const { return static_cast<int>(m_cards.size()); }
  bool Empty() const { return m_cards.empty(); }
  // Null outside the list and for a card gone.
  CStyleItemUI* At(int index) const;
  IItemHandler* HandlerOf(int index) const;

 private:
  std::vector<CStyleItemUI*> m_cards;
};
